#pragma once
// How long a frame loop that draws on demand may wait before its next frame.
// After every frame it is told whether the frame took input and whether the
// picture changed; once a run of frames changed nothing (no input, no stored
// setting, nothing drawn differently, every body at rest, no sequence due
// at the next frame), the loop may wait for the next event, or for the time
// the next thing is due by itself (a timed sequence, a countdown, an advert
// loading), and run no frames until then.

#include <cstdint>

namespace tombola::engine {
class Engine;
}

namespace tombola::app {

class IdleWatch {
  public:
    // Frames in a row that changed nothing before the loop may wait: one
    // more than a single quiet frame, for parts that react in the frame
    // after another part's change.
    static constexpr int kQuietFrames = 2;

    explicit IdleWatch(engine::Engine& engine);

    // After each frame.
    void frameDone(bool tookInput, bool pictureChanged);
    // Real seconds the loop may wait for an event before it runs the next
    // frame: 0 to run it at once, infinity to wait for an event alone.
    [[nodiscard]] double idleFor() const { return idleFor_; }
    [[nodiscard]] bool idle() const { return idleFor_ > 0; }

  private:
    [[nodiscard]] double untilChange() const;

    engine::Engine* engine_;
    uint64_t storeChanges_ = 0;
    int quietFrames_ = 0;
    double idleFor_ = 0;
};

}  // namespace tombola::app
