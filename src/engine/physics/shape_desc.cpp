/*
 * Builds shape descriptions: each factory sets the kind and the member that goes with it and
 * leaves the others at their defaults. A recursive test then tells which shapes are concave.
 */
#include "shape_desc.hpp"

#include <algorithm>
#include <utility>

namespace tombola::engine {

ShapeDesc ShapeDesc::sphere(float radius) {
    ShapeDesc s;
    s.kind = Kind::Sphere;
    s.radius = radius;
    return s;
}

ShapeDesc ShapeDesc::box(PhysVec3 halfExtents) {
    ShapeDesc s;
    s.kind = Kind::Box;
    s.halfExtents = halfExtents;
    return s;
}

ShapeDesc ShapeDesc::compound(std::vector<ShapeChild> children) {
    ShapeDesc s;
    s.kind = Kind::Compound;
    s.children = std::move(children);
    return s;
}

ShapeDesc ShapeDesc::triangleMesh(std::shared_ptr<const TriangleMeshData> mesh) {
    ShapeDesc s;
    s.kind = Kind::TriangleMesh;
    s.mesh = std::move(mesh);
    return s;
}

// Moves both arrays into one shared block, so copying the description later copies a pointer only.
ShapeDesc ShapeDesc::triangleMesh(std::vector<PhysVec3> vertices,
                                  std::vector<std::uint32_t> indices) {
    auto data = std::make_shared<TriangleMeshData>();
    data->vertices = std::move(vertices);
    data->indices = std::move(indices);
    return triangleMesh(std::move(data));
}

// A compound counts as concave only through a concave child, at whatever depth; an empty one gives
// false.
bool ShapeDesc::isConcave() const {
    if (kind == Kind::TriangleMesh) return true;
    if (kind == Kind::Compound)
        return std::any_of(children.begin(), children.end(),
                           [](const ShapeChild& c) { return c.shape.isConcave(); });
    return false;
}

}  // namespace tombola::engine
