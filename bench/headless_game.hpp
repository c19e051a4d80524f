#pragma once
// The app's headless engine as the benchmarks use it: a real HTTP client for
// the connection watch, the process's fixed voice clips (a seed is one game
// in any run), and the seed, store file and frame first.

#include <cstdint>
#include <filesystem>
#include <utility>

#include "app/headless_game.hpp"

namespace tombola::bench {

class HeadlessGame : public app::HeadlessGame {
  public:
    explicit HeadlessGame(uint64_t seed, std::filesystem::path storeFile = {},
                          double frameDt = 1.0 / 60.0)
        : app::HeadlessGame(Options{seed, std::move(storeFile), frameDt, true, true}) {}
};

}  // namespace tombola::bench
