#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "phys_math.hpp"

namespace tombola::engine {

struct ShapeChild;

// Triangle soup shared between shape descriptions; large meshes are not copied
// each time a description is copied.
struct TriangleMeshData {
    std::vector<PhysVec3> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
};

// What a body collides with. Triangle meshes are for static and kinematic
// bodies only (concave shapes cannot be simulated as dynamic bodies).
struct ShapeDesc {
    enum class Kind { Sphere, Box, Compound, TriangleMesh };

    Kind kind = Kind::Sphere;
    float radius = 0.5f;                           // Sphere
    PhysVec3 halfExtents{0.5f, 0.5f, 0.5f};        // Box
    std::vector<ShapeChild> children;              // Compound
    std::shared_ptr<const TriangleMeshData> mesh;  // TriangleMesh

    static ShapeDesc sphere(float radius);
    static ShapeDesc box(PhysVec3 halfExtents);
    static ShapeDesc compound(std::vector<ShapeChild> children);
    static ShapeDesc triangleMesh(std::shared_ptr<const TriangleMeshData> mesh);
    static ShapeDesc triangleMesh(std::vector<PhysVec3> vertices,
                                  std::vector<std::uint32_t> indices);

    bool isConcave() const;
};

struct ShapeChild {
    ShapeDesc shape;
    PhysTransform local{};
};

}  // namespace tombola::engine
