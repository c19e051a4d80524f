#pragma once
// Shared steps for the draw tests: load a game, hand a ball of the drum's set
// straight to the bowl, run it to rest.

#include <gtest/gtest.h>

#include <string>

#include "core/keys.hpp"
#include "draw/cuenco.hpp"
#include "drum/bombo.hpp"
#include "support/game_fixture.hpp"

namespace tombola::test {

struct DrawGame {
    GameFixture f;
    Bombo* bombo = nullptr;
    Cuenco* cuenco = nullptr;

    void load() {
        f.load("juego");
        bombo = f.component<Bombo>();
        cuenco = f.component<Cuenco>();
        ASSERT_TRUE(bombo && cuenco);
    }
    engine::Object* ball(int n) {
        return bombo->lasBolas ? bombo->lasBolas->findChild(std::to_string(n)) : nullptr;
    }
    // The ball of number n arrives in the bowl after passing the drum's exit.
    void land(int n) {
        engine::Object* b = ball(n);
        ASSERT_NE(b, nullptr) << "no ball " << n;
        bombo->bolaDentro = 1;
        cuenco->OnCollisionEnter(*b);
    }
    bool runToPhase(CarrierPhase phase, double seconds = 15) {
        return f.runUntil([&] { return cuenco->moverOn == phase; }, seconds);
    }
};

inline float dist(engine::Vec3 a, engine::Vec3 b) { return (a - b).length(); }

}  // namespace tombola::test
