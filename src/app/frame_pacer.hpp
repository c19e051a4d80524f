#pragma once
// The windowed loop's waits: the rest of a screen refresh after a frame
// (the swap does not wait for the screen everywhere, under Xvfb for one),
// and the wait for the next event while nothing on screen changes.

#include <chrono>

namespace tombola::app {

class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(int refreshRate);

    // After a frame that began at `started`: sleeps out the rest of one
    // refresh, so frames come no faster than the screen shows them.
    void waitForNextFrame(Clock::time_point started) const;
    // After a frame that began at `started`: waits out `frames` refreshes,
    // or less should an event come first (it stays queued).
    void waitForEventOrFrames(Clock::time_point started, int frames) const;
    // Waits for the next event, at most `seconds` (infinity: for as long as
    // it takes). The event stays queued for the next frame.
    static void waitForEvent(double seconds);

  private:
    Clock::duration period_;
};

}  // namespace tombola::app
