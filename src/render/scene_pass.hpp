#pragma once
// Draws the 3D scene through its camera: every drawn MeshRenderer, lit, with
// the instanced ones that share a mesh in one call each; see-through
// materials last, far to near. What is to be drawn is gathered first
// (prepare) and drawn by submit(), so a frame can be compared with another.

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/camera.hpp"
#include "engine/core/scene.hpp"
#include "engine/gfx/screen_fit.hpp"
#include "render/gl_program.hpp"
#include "render/gpu_mesh.hpp"
#include "render/picture_array.hpp"
#include "render/transforms.hpp"

namespace tombola::engine {
class MeshRenderer;
}

namespace tombola::render {

struct PixelBox;

struct CameraView {
    glm::mat4 view{1.0f}, projection{1.0f}, viewProj{1.0f};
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
    // Gathers only the renderers this lets through (unset: every one), for a
    // view of part of the scene.
    void setFilter(std::function<bool(const engine::MeshRenderer&)> only) {
        only_ = std::move(only);
    }
    // The camera of the main picture: the highest depth among those on that
    // are not insets, the first of equals.
    static const engine::Camera* activeCamera(const engine::Scene& scene);
    // Its view on a frame of this fit, matching screenPointToRay.
    static CameraView viewOf(const engine::Camera& camera, const engine::ScreenFit& fit);

    struct Batch {
        const GpuMesh* mesh;
        uint64_t meshId;  // the engine mesh it was made from
        size_t first;
        int count;
        bool doubleSided;
        bool transparent;
        float distance;
    };
    // Everything one frame of the pass draws.
    struct Frame {
        bool hasView = false;
        glm::mat4 viewProj{1.0f};
        engine::Vec3 eye{};
        engine::Quat rotation{};
        std::vector<InstanceData> instances;
        // Per instance: screen pixels per world unit where it stands, and
        // that times its mesh's radius (how far a turn of it moves pixels).
        std::vector<float> pixelsPerUnit, pixelsPerTurn;
        std::vector<Batch> batches;
    };

    // Gathers the meshes to draw; the view drawn through (if the scene has a
    // camera on) is handed back for the passes that follow.
    PassStats prepare(const engine::Scene& scene, const engine::ScreenFit& fit,
                      PictureArray& pictures, std::optional<CameraView>& viewOut);
    // The same through a given camera (an inset drawn over the main picture).
    PassStats prepare(const engine::Scene& scene, const engine::Camera& camera,
                      const engine::ScreenFit& fit, PictureArray& pictures, CameraView& viewOut);
    // Draws what prepare() gathered; with a box, only the meshes that reach
    // into it (the rest would be cut away by the scissor anyway).
    void submit(PictureArray& pictures, const PixelBox* box = nullptr, int frameWidth = 0,
                int frameHeight = 0) {
        submit(frame_, pictures, box, frameWidth, frameHeight);
    }
    // The same for a frame gathered before (one camera's of several).
    void submit(const Frame& frame, PictureArray& pictures, const PixelBox* box = nullptr,
                int frameWidth = 0, int frameHeight = 0);
    [[nodiscard]] const Frame& frame() const { return frame_; }
    // Whether two frames draw the same picture, no mesh standing or turned
    // more than `pixels` apart on screen (0: exactly the same numbers).
    static bool same(const Frame& a, const Frame& b, float pixels);

  private:
    const GpuMesh* gpuMeshFor(const engine::MeshPtr& mesh);

    GlProgram program_;
    GLuint instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    struct CachedMesh {
        std::weak_ptr<const engine::Mesh> source;
        std::unique_ptr<GpuMesh> gpu;
    };
    std::unordered_map<uint64_t, CachedMesh> meshes_;
    Frame frame_;
    std::function<bool(const engine::MeshRenderer&)> only_;
    std::vector<InstanceData> kept_;  // the instances a boxed submit draws
    std::vector<Batch> keptBatches_;
    GLint uViewProj_ = -1, uCameraPos_ = -1, uKeyDir_ = -1, uKeyColor_ = -1, uFillDir_ = -1,
          uFillColor_ = -1, uPictures_ = -1;
};

}  // namespace tombola::render
