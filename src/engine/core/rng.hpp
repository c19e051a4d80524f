#pragma once
// The engine's one random number generator. Seeded from the OS at start, or
// from --seed for reproducible runs.

#include <cstdint>
#include <random>

namespace tombola::engine {

class Rng {
  public:
    explicit Rng(uint64_t seed) { reseed(seed); }

    void reseed(uint64_t seed) {
        seed_ = seed;
        engine_.seed(seed);
    }
    [[nodiscard]] uint64_t seed() const { return seed_; }
    // A seed the run was given (a script's `seed`): what the run draws from
    // then on, every game's own seed included, follows from it.
    void reseedReproducibly(uint64_t seed) {
        reseed(seed);
        reproducible_ = true;
    }
    [[nodiscard]] bool reproducible() const { return reproducible_; }

    // Whole number in [lo, hi], both ends included.
    int rangeInt(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine_); }
    // Real number in [lo, hi], both ends included.
    float rangeFloat(float lo, float hi) {
        double u = static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740991.0);
        return static_cast<float>(lo + (hi - lo) * u);
    }
    uint64_t next() { return engine_(); }

    static uint64_t osSeed() {
        std::random_device rd;
        return (static_cast<uint64_t>(rd()) << 32) ^ rd();
    }

  private:
    uint64_t seed_ = 0;
    bool reproducible_ = false;
    std::mt19937_64 engine_;
};

}  // namespace tombola::engine
