#pragma once
// Draws the 3D scene through its camera: every drawn MeshRenderer, lit, with
// the instanced ones that share a mesh in one call each; see-through
// materials last, far to near.

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/camera.hpp"
#include "engine/core/scene.hpp"
#include "engine/gfx/screen_fit.hpp"
#include "render/gl_program.hpp"
#include "render/gpu_mesh.hpp"
#include "render/mat4.hpp"
#include "render/picture_array.hpp"

namespace tombola::engine {
class MeshRenderer;
}

namespace tombola::render {

struct CameraView {
    Mat4 view, projection, viewProj;
    engine::Vec3 eye{};
    engine::Quat rotation{};
};

struct PassStats {
    int drawCalls = 0;
    int instances = 0;
    int culled = 0;  // renderers outside the view, not drawn
};

class ScenePass {
public:
    ScenePass() = default;
    ~ScenePass();
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;

    bool init();
    // The camera of the main picture: the highest depth among those on that
    // are not insets, the first of equals.
    static const engine::Camera* activeCamera(const engine::Scene& scene);
    // Its view on a frame of this fit, matching screenPointToRay.
    static CameraView viewOf(const engine::Camera& camera, const engine::ScreenFit& fit);

    // Draws the meshes through the camera; the view drawn through is handed
    // back for the passes that follow.
    PassStats draw(const engine::Scene& scene, const engine::Camera& camera, const engine::ScreenFit& fit,
                   PictureArray& pictures, CameraView& viewOut);

private:
    struct Batch {
        const GpuMesh* mesh;
        size_t first;
        int count;
        bool doubleSided;
        bool transparent;
        float distance;
    };
    const GpuMesh* gpuMeshFor(const engine::MeshPtr& mesh);

    GlProgram program_;
    GLuint instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    struct CachedMesh {
        std::weak_ptr<const engine::Mesh> source;
        std::unique_ptr<GpuMesh> gpu;
    };
    std::unordered_map<uint64_t, CachedMesh> meshes_;
    std::vector<InstanceData> instances_;
    std::vector<Batch> batches_;
    GLint uViewProj_ = -1, uCameraPos_ = -1, uKeyDir_ = -1, uKeyColor_ = -1, uFillDir_ = -1, uFillColor_ = -1,
          uPictures_ = -1;
};

}  // namespace tombola::render
