#pragma once
// The app's engine, headless, as the tests use it: an in-memory store, the
// null audio device with its play log, the voice bank and every scene, on
// frames of 1/60 s real time. No HTTP client unless a test asks for one.

#include <cstdint>

#include "app/headless_game.hpp"

namespace tombola::test {

class GameFixture : public app::HeadlessGame {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit GameFixture(uint64_t seed = 1) : app::HeadlessGame(Options::seeded(seed)) {}
    explicit GameFixture(const Options& options) : app::HeadlessGame(options) {}
};

}  // namespace tombola::test
