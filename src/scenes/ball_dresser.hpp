#pragma once
// Gives each ball of the drum's ball set its look as the set appears (the
// sets are made from templates when the drum fills): a glossy sphere with
// its face from the picture set of the game's ball look, on both sides.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/gfx/material.hpp"
#include "engine/gfx/mesh.hpp"
#include "engine/gfx/picture_name.hpp"

namespace tombola::scenes {

class BallDresser : public engine::Component {
    TOMBOLA_COMPONENT(BallDresser)
  public:
    void Update() override;

    // The look of a ball set from the template it was made from: the drum
    // picks "bolas75" for coloured balls, "bolas90" and "bolas100" for
    // wooden ones, "bolasCustom" for the custom colour; "...L" for letters.
    struct Look {
        engine::BallLook look = engine::BallLook::Coloured;
        bool letters = false;
    };
    static Look lookOf(const std::string& setName);
    // The material of ball `number` in that look.
    static engine::MaterialPtr materialFor(const Look& look, int number, engine::Color custom);

  private:
    // Dresses the balls of `set` not dressed yet; true once every one is.
    bool dress(engine::Object& set);

    engine::MeshPtr mesh_;
    // The ball sets, found again only once the scene made objects; a set is
    // left alone once all its balls are dressed.
    struct Set {
        engine::Ref<engine::Object> object;
        bool dressed = false;
    };
    std::vector<Set> sets_;
    uint64_t madeSeen_ = 0;
    bool searched_ = false;
};

}  // namespace tombola::scenes
