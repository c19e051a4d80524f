// Where the hall display goes among the monitors there are, and what it does
// when one is unplugged or plugged in: a monitor of its own, full screen,
// when there is one besides the caller's; otherwise a window on the caller's.

#include "app/hall_placement.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tombola::app {
namespace {

// The three stand side by side in one row: the laptop ends at 1920, where the television starts,
// and 1920 + 3840 = 5760 is where the projector starts.
const DisplayInfo kLaptop{"eDP-1", 0, 0, 1920, 1080};
const DisplayInfo kTelevision{"HDMI-1", 1920, 0, 3840, 2160};
const DisplayInfo kProjector{"DP-2", 5760, 0, 1280, 800};

TEST(HallPlacement, OpensFullScreenOnAMonitorOfItsOwnElseInAWindowOnTheCallers) {
    struct Case {
        std::string what;
        std::vector<DisplayInfo> displays;
        int caller;
        HallPlace expected;
    };
    // Each expected place is an index into that case's list, then whether the hall is full screen
    // there. With three monitors and the caller on 1, the search from the front stops at 0. Index
    // 3 in a list of one counts as 0, which leaves no second monitor and so gives a window.
    const Case cases[] = {
        {"one monitor", {kLaptop}, 0, {0, false}},
        {"none known (drawn off screen)", {}, 0, {0, false}},
        {"a television beside the laptop", {kLaptop, kTelevision}, 0, {1, true}},
        {"the caller moved to the second", {kLaptop, kTelevision}, 1, {0, true}},
        {"three: the first that is not the caller's",
         {kLaptop, kTelevision, kProjector},
         1,
         {0, true}},
        {"an index out of range is the first", {kLaptop}, 3, {0, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(openingPlace(c.displays, c.caller), c.expected);
    }
}

TEST(HallPlacement, AMonitorUnpluggedMovesTheHallOnlyWhenItWasItsOwn) {
    struct Case {
        std::string what;
        std::vector<DisplayInfo> now;
        DisplayInfo hallOn;
        bool fullscreen;
        int caller;
        std::optional<HallPlace> expected;
    };
    // Expected indices count in the list as it is after the change: with the television gone the
    // projector is at 1. An empty optional means leave the hall alone, which is not the same as a
    // place equal to the current one. The hall's monitor is passed as a DisplayInfo and not as an
    // index, since indices shift when the list changes.
    const Case cases[] = {
        {"its television unplugged: a window on the laptop",
         {kLaptop},
         kTelevision,
         true,
         0,
         HallPlace{0, false}},
        {"its television unplugged, a projector left: full screen there",
         {kLaptop, kProjector},
         kTelevision,
         true,
         0,
         HallPlace{1, true}},
        {"another monitor unplugged: it stays where it is, at its new index",
         {kLaptop, kTelevision},
         kTelevision,
         true,
         0,
         std::nullopt},
        {"a monitor plugged in: it stays",
         {kLaptop, kTelevision, kProjector},
         kTelevision,
         true,
         0,
         std::nullopt},
        {"a window is left to the desktop", {kLaptop}, kTelevision, false, 0, std::nullopt},
        {"every monitor gone", {}, kTelevision, true, 0, HallPlace{0, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(afterDisplaysChanged(c.now, c.hallOn, c.fullscreen, c.caller), c.expected);
    }
}

}  // namespace
}  // namespace tombola::app
