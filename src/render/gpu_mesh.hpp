#pragma once
// A mesh uploaded to the GPU, drawn instanced: the per-instance attributes
// (placement, colour, emissive + metallic, roughness + picture layer) come
// from a shared instance buffer, read from a given first instance.

#include <cstddef>

#include "engine/gfx/mesh.hpp"
#include "render/gl.hpp"

namespace tombola::render {

struct InstanceData {
    float model[16];
    float color[4];
    float emissive[4];  // rgb, metallic
    float params[4];    // roughness, picture layer, 1 = unlit, unused
};

class GpuMesh {
  public:
    explicit GpuMesh(const engine::Mesh& mesh);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // `instances` holds the frame's InstanceData; draws `count` of them from `first`.
    void draw(GLuint instances, size_t first, GLsizei count) const;
    [[nodiscard]] GLsizei indexCount() const { return indexCount_; }

  private:
    GLuint vao_ = 0, vertices_ = 0, indices_ = 0;
    GLsizei indexCount_ = 0;
};

}  // namespace tombola::render
