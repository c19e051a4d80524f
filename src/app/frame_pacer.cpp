#include "app/frame_pacer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <thread>

namespace tombola::app {

FramePacer::FramePacer(int refreshRate)
    : period_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / std::clamp(refreshRate, 24, 240)))) {}

void FramePacer::waitForNextFrame(Clock::time_point started) const {
    const auto due = started + period_;
    if (Clock::now() < due) std::this_thread::sleep_until(due);
}

void FramePacer::waitForEventOrFrames(Clock::time_point started, int frames) const {
    const auto due = started + period_ * frames;
    const double left = std::chrono::duration<double>(due - Clock::now()).count();
    // SDL waits in whole milliseconds: the last fraction is slept out.
    if (left > 0.001) waitForEvent(std::floor(left * 1000.0) / 1000.0);
    if (Clock::now() < due &&
        SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) <= 0)
        std::this_thread::sleep_until(due);
}

void FramePacer::waitForEvent(double seconds) {
    // SDL waits in milliseconds; a wait due within one is no wait.
    constexpr double longest = 24.0 * 3600.0;
    if (!(seconds < longest)) {
        SDL_WaitEvent(nullptr);
        return;
    }
    const int ms = static_cast<int>(std::ceil(seconds * 1000.0));
    if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
}

}  // namespace tombola::app
