/*
 * Turns a collision shape into a mesh to draw, by a switch on its kind. Spheres and boxes come
 * from the mesh builder, while triangle data is copied and its normals are worked out here. A
 * compound calls the same function for each child and merges the results, so shapes can nest.
 */
#include "scenes/shape_mesh.hpp"

#include "engine/gfx/mesh_builder.hpp"

namespace tombola::scenes {

using namespace engine;

namespace {

Mesh triangles(const TriangleMeshData& data) {
    Mesh m;
    for (const PhysVec3& v : data.vertices) {
        m.positions.push_back({v.x, v.y, v.z});
        m.normals.push_back({});
        m.uvs.push_back({v.x * 0.25f, v.z * 0.25f});
    }
    // Stops at the last whole triple: with 7 indices it reads the first 6 and drops the last.
    for (size_t i = 0; i + 2 < data.indices.size(); i += 3) {
        uint32_t a = data.indices[i], b = data.indices[i + 1], c = data.indices[i + 2];
        // Checked before the positions are read, so a bad index cannot reach outside the arrays.
        if (a >= m.positions.size() || b >= m.positions.size() || c >= m.positions.size()) continue;
        // Area-weighted face normals summed at the corners.
        Vec3 n = cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        m.normals[a] += n;
        m.normals[b] += n;
        m.normals[c] += n;
        m.indices.insert(m.indices.end(), {a, b, c});
    }
    // A corner that no triangle touched, or whose normals cancel out, has no direction to
    // normalise and points up instead.
    for (Vec3& n : m.normals) n = n.length() > 0 ? n.normalized() : Vec3{0, 1, 0};
    return m;
}

}  // namespace

Mesh ShapeMesh::of(const ShapeDesc& shape) {
    switch (shape.kind) {
        case ShapeDesc::Kind::Sphere:
            return *MeshBuilder::sphere(shape.radius, 24, 12);
        case ShapeDesc::Kind::Box:
            // The shape stores half sizes and the builder takes full ones: 0.5 becomes 1.
            return *MeshBuilder::box(
                {shape.halfExtents.x * 2, shape.halfExtents.y * 2, shape.halfExtents.z * 2});
        case ShapeDesc::Kind::TriangleMesh:
            return shape.mesh ? triangles(*shape.mesh) : Mesh{};
        case ShapeDesc::Kind::Compound: {
            Mesh m;
            for (const ShapeChild& c : shape.children) {
                Quat r{c.local.rotation.w, c.local.rotation.x, c.local.rotation.y,
                       c.local.rotation.z};
                // A nested compound is already merged in its own frame here, so each level adds
                // only its own offset and turn.
                m.append(of(c.shape), {c.local.position.x, c.local.position.y, c.local.position.z},
                         r);
            }
            return m;
        }
    }
    return {};
}

bool ShapeMesh::hasTriangles(const ShapeDesc& shape) {
    if (shape.kind == ShapeDesc::Kind::TriangleMesh) return true;
    for (const ShapeChild& c : shape.children)
        if (hasTriangles(c.shape)) return true;
    return false;
}

}  // namespace tombola::scenes
