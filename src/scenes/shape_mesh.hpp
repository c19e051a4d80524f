#pragma once
// A drawable mesh of a collision shape, so a part looks exactly as big as it
// collides: boxes and spheres as such, compounds as their children in place,
// triangle meshes with smoothed normals (drawn from both sides, since their
// winding is the physics' and not the renderer's).

#include "engine/gfx/mesh.hpp"
#include "engine/physics/shape_desc.hpp"

namespace tombola::scenes {

class ShapeMesh {
  public:
    static engine::Mesh of(const engine::ShapeDesc& shape);
    // Whether the shape holds a triangle mesh somewhere (then draw both sides).
    static bool hasTriangles(const engine::ShapeDesc& shape);
};

}  // namespace tombola::scenes
