#pragma once
// Where the hall display goes among the monitors there are, and what it does
// when they change: on a monitor of its own, full screen, when there is one
// besides the caller's; otherwise a window on the caller's monitor, to be
// dragged to a projector. Plain values, so that it can be worked out (and
// tested) for any list of monitors.

#include <optional>
#include <string>
#include <vector>

namespace tombola::app {

struct DisplayInfo {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;  // bounds on the desktop
    bool operator==(const DisplayInfo&) const = default;
};

struct HallPlace {
    int display = 0;  // index into the list of monitors
    bool fullscreen = false;
    bool operator==(const HallPlace&) const = default;
};

// Where the hall opens, the caller's window being on `callerDisplay`.
HallPlace openingPlace(const std::vector<DisplayInfo>& displays, int callerDisplay);

// The monitors changed (one unplugged or plugged in). The hall stands full
// screen on `hallOn` (or is a window: nothing). Where its monitor is still
// there (found by name and bounds, whatever its new index), nothing; where
// it went, the hall moves to another monitor of its own, full screen, or
// else becomes a window on the caller's monitor. Empty: stay as it is.
std::optional<HallPlace> afterDisplaysChanged(const std::vector<DisplayInfo>& displays,
                                              const DisplayInfo& hallOn, bool fullscreen,
                                              int callerDisplay);

}  // namespace tombola::app
