#pragma once
// Triangle mesh data on the CPU: positions, normals, texture coordinates and
// indices. Meshes are shared between renderers; the renderer uploads each one
// once and tells them apart by id.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.hpp"

namespace tombola::engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr bool operator==(const Vec2&) const = default;
};

class Mesh {
  public:
    Mesh();

    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<uint32_t> indices;

    // A lighter stand-in for when the mesh is small on screen (may be null).
    std::shared_ptr<const Mesh> coarse;
    // Below this many pixels across on screen the coarse mesh is drawn.
    float coarseBelowPixels = 48.0f;

    [[nodiscard]] uint64_t id() const { return id_; }
    [[nodiscard]] size_t vertexCount() const { return positions.size(); }
    [[nodiscard]] size_t triangleCount() const { return indices.size() / 3; }
    // Same number of normals and uvs as positions, every index in range.
    [[nodiscard]] bool valid() const;

    // Appends another mesh moved by `offset` and turned by `rotation`.
    void append(const Mesh& other, Vec3 offset = {}, Quat rotation = {});
    // Half extents of the box around the origin that holds every vertex.
    [[nodiscard]] Vec3 extent() const;
    // Radius of the sphere round the origin that holds every vertex; worked
    // out once (a mesh is not changed once drawn).
    [[nodiscard]] float radius() const;

  private:
    uint64_t id_;
    mutable float radius_ = -1.0f;
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace tombola::engine
