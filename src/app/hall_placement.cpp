/*
 * Chooses a monitor for the hall: the lowest index other than the caller's, full screen, or else
 * the caller's own as a window. A monitor change runs the same choice again, but only when a
 * full-screen hall has lost its monitor.
 */
#include "app/hall_placement.hpp"

#include <algorithm>

namespace tombola::app {

namespace {

int clampIndex(const std::vector<DisplayInfo>& displays, int i) {
    // std::clamp needs a low bound no higher than the high one; an empty list would pass 0 and -1.
    if (displays.empty()) return 0;
    return std::clamp(i, 0, static_cast<int>(displays.size()) - 1);
}

// The first monitor that is not the caller's; -1 when there is none.
int otherThan(const std::vector<DisplayInfo>& displays, int callerDisplay) {
    for (int i = 0; i < static_cast<int>(displays.size()); ++i)
        if (i != callerDisplay) return i;
    return -1;
}

}  // namespace

HallPlace openingPlace(const std::vector<DisplayInfo>& displays, int callerDisplay) {
    const int caller = clampIndex(displays, callerDisplay);
    const int other = displays.size() > 1 ? otherThan(displays, caller) : -1;
    if (other >= 0) return {other, true};
    return {caller, false};
}

std::optional<HallPlace> afterDisplaysChanged(const std::vector<DisplayInfo>& displays,
                                              const DisplayInfo& hallOn, bool fullscreen,
                                              int callerDisplay) {
    if (!fullscreen) return std::nullopt;
    if (std::find(displays.begin(), displays.end(), hallOn) != displays.end()) return std::nullopt;
    return openingPlace(displays, callerDisplay);
}

}  // namespace tombola::app
