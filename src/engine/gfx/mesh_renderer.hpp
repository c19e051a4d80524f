#pragma once
// Draws a mesh with a material at its object's place. Hidden objects are not
// drawn; `visible` switches the drawing alone, leaving the object running.

#include "engine/core/component.hpp"
#include "engine/gfx/material.hpp"
#include "engine/gfx/mesh.hpp"

namespace tombola::engine {

class MeshRenderer : public Component {
    TOMBOLA_COMPONENT(MeshRenderer)
  public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr m, MaterialPtr mat) : mesh(std::move(m)), material(std::move(mat)) {}

    MeshPtr mesh;
    MaterialPtr material;
    // Many like objects (balls, cells, bars): the renderer draws all the
    // instanced renderers that share a mesh in one call.
    bool instanced = false;
    bool visible = true;

    [[nodiscard]] bool wantsUpdate() const override { return false; }
    // Whether the renderer should draw it this frame.
    [[nodiscard]] bool drawn() const;
};

}  // namespace tombola::engine
