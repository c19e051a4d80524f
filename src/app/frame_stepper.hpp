#pragma once
// Runs the game in fixed ticks of 1/60 s whatever the display's rate: a
// frame runs as many ticks as the real time since the last one needs (none
// on a display faster than 60 Hz until a tick is due), and only the last of
// them is drawn. Input is taken at the first tick of a frame, so a game is
// its seed and its inputs' ticks, on a 30 Hz panel, a 144 Hz one or a
// machine too slow to keep up (which then plays slower, never differently).

#include <functional>

namespace tombola::engine {
class Engine;
}

namespace tombola::app {

class FrameStepper {
  public:
    static constexpr double kTick = 1.0 / 60.0;
    // More ticks than this in one frame are dropped: after a stall the game
    // slows down rather than leaping ahead.
    static constexpr int kMostTicks = 6;

    // Advances by a frame of `realSeconds`. Each tick runs engine.frame(kTick)
    // with `drawing()` true only on the last; with no tick due, `redraw` shows
    // the latest tick again. Returns the ticks run.
    int advance(engine::Engine& engine, double realSeconds, const std::function<void()>& redraw);

    // Whether the tick running now is the one to draw.
    [[nodiscard]] bool drawing() const { return drawing_; }

  private:
    double owed_ = 0;  // real time not yet run as ticks
    bool drawing_ = true;
};

}  // namespace tombola::app
