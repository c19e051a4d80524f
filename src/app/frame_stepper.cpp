#include "app/frame_stepper.hpp"

#include <cmath>

#include "engine/core/engine.hpp"

namespace tombola::app {

int FrameStepper::advance(engine::Engine& engine, double realSeconds,
                          const std::function<void()>& redraw) {
    if (!std::isfinite(realSeconds) || realSeconds < 0) realSeconds = 0;
    owed_ += realSeconds;
    // A hair under a tick counts as one: frame times measured on a 60 Hz
    // display wobble around 1/60 and must not skip every other frame.
    int ticks = static_cast<int>(std::floor(owed_ / kTick + 1e-6));
    if (ticks > kMostTicks) {
        ticks = kMostTicks;
        owed_ = kMostTicks * kTick;
    }
    owed_ = std::max(0.0, owed_ - ticks * kTick);
    if (ticks == 0) {
        if (redraw) redraw();
        return 0;
    }
    for (int i = 0; i < ticks; ++i) {
        drawing_ = i == ticks - 1;
        engine.frame(kTick);
    }
    drawing_ = true;
    return ticks;
}

}  // namespace tombola::app
