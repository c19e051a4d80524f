#pragma once
// Paints the custom balls' material with the stored custom colour as the
// game starts.

#include "engine/core/component.hpp"
#include "engine/gfx/material.hpp"

namespace tombola {

class BolaColor : public engine::Component {
    TOMBOLA_COMPONENT(BolaColor)
  public:
    engine::MaterialPtr matColor;
    void Start() override;
    [[nodiscard]] bool wantsUpdate() const override { return false; }
};

}  // namespace tombola
