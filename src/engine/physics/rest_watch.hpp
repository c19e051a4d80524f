#pragma once
// Whether a world is at rest: nothing in it moves in a way that shows, and
// nothing has been done to the world since. A world at rest may go
// unstepped: stepping it would move nothing that shows.
//
// Two measures, either of which puts a world at rest:
//  - still: for a run of steps no dynamic body moved faster than a crawl
//    (a lone ball lying in a bowl);
//  - settled: a heap of bodies pressed against each other never gets that
//    still (the solver keeps trading small pushes between them, about 0.2
//    m/s at a step, that cancel out), but for a few seconds running, over
//    every second, no body ended up more than a hundredth of a ball's width
//    from where it lay at the second's start nor turned by more than a
//    tenth of a radian, and no step saw any body jostled faster than a
//    heap's own trading of pushes ever gets.
// Either way no kinematic body moved in the run.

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

    // A settled heap, measured over windows of steps (a second at 1/60 s):
    // the largest distance (m) any dynamic body ended a window from where it
    // began it, and the largest angle (rad) it turned, below these.
    static constexpr int kWindowSteps = 60;
    static constexpr float kSettledMove = 0.01f;
    static constexpr float kSettledTurn = 0.1f;
    // Windows in a row that must pass before the heap counts as settled.
    static constexpr int kSettledWindows = 3;
    // No step of those windows may see a body faster than this (m/s, rad/s):
    // a settled heap's pushes stay below 0.4 m/s and 0.7 rad/s, so a body
    // that came back to its place after a real flight never counts.
    static constexpr float kJostleSpeed = 1.0f;
    static constexpr float kJostleSpin = 2.0f;

    // Something was done to the world (a body added, moved, pushed, switched).
    void disturb() {
        quiet_ = 0;
        settled_ = 0;
        windowSteps_ = -1;
    }
    // After a fixed step: the fastest dynamic body's speed and spin, and
    // whether a kinematic body moved in it.
    void stepped(float fastestSpeed, float fastestSpin, bool kinematicMoved);

    // After stepped(): whether the window closes with this step; if so the
    // caller measures each dynamic body against the pose it took at the
    // window's start and passes the largest move and turn.
    [[nodiscard]] bool windowDue() const { return windowSteps_ >= kWindowSteps; }
    void windowClosed(float largestMove, float largestTurn);
    // Then whether a new window starts: the caller takes every dynamic
    // body's pose now (after this step) and says so.
    [[nodiscard]] bool wantsPoses() const { return windowSteps_ < 0; }
    void posesTaken() { windowSteps_ = 0; }

    [[nodiscard]] bool atRest() const { return still() || settled(); }
    [[nodiscard]] bool still() const { return quiet_ >= kQuietSteps; }
    [[nodiscard]] bool settled() const { return settled_ >= kSettledWindows; }
    [[nodiscard]] float fastestSpeed() const { return speed_; }
    [[nodiscard]] float fastestSpin() const { return spin_; }

  private:
    int quiet_ = 0;
    int settled_ = 0;       // windows in a row that passed
    int windowSteps_ = -1;  // steps into the current window; -1: none begun
    float speed_ = 0, spin_ = 0;
};

}  // namespace tombola::engine
