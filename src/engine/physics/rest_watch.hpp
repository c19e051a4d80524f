#pragma once
// Whether a world is at rest: no body has moved faster than a crawl for a
// run of steps, and nothing has been done to the world since. A world at
// rest may go unstepped: stepping it would move nothing that shows.

#include <cstdint>

namespace tombola::engine {

class RestWatch {
  public:
    // Below these a body is taken as lying still (m/s and rad/s): what a
    // solver leaves on a body resting under gravity (about 6e-4 m/s at a
    // 1/60 s step), far from anything that shows on screen.
    static constexpr float kStillSpeed = 2e-3f;
    static constexpr float kStillSpin = 5e-3f;
    // Steps in a row, every body below them, before the world counts as at rest.
    static constexpr int kQuietSteps = 30;

    // Something was done to the world (a body added, moved, pushed, switched).
    void disturb() { quiet_ = 0; }
    // After a fixed step: the fastest dynamic body's speed and spin, and
    // whether a kinematic body moved in it.
    void stepped(float fastestSpeed, float fastestSpin, bool kinematicMoved);

    [[nodiscard]] bool atRest() const { return quiet_ >= kQuietSteps; }
    [[nodiscard]] float fastestSpeed() const { return speed_; }
    [[nodiscard]] float fastestSpin() const { return spin_; }

  private:
    int quiet_ = 0;
    float speed_ = 0, spin_ = 0;
};

}  // namespace tombola::engine
