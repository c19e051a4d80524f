// Animator parameters, playback speed and named events.

#include "engine/core/animator.hpp"

#include <gtest/gtest.h>

#include "engine/core/object.hpp"
#include "engine_fixture.hpp"

namespace tombola::test {
namespace {

using namespace engine;

// Drives an Animator frame by frame and counts the "Turn" events it raises. The driver keeps its
// own angle between calls and raises the event when that angle passes a multiple of 360, so the
// frame counts decide how many turns are expected.
TEST(AnimatorTest, DriverRunsAtPlaybackSpeedAndRaisesBoundEvents) {
    EngineFixture f;
    Animator* anim = nullptr;
    int turns = 0;
    f.load([&](Scene& s) {
        anim = &s.create("drum").add<Animator>();
        anim->bindEvent("Turn", [&] { ++turns; });
        anim->setDriver([angle = 0.0](Animator& a, double dt) mutable {
            if (!a.getBool("spin")) return;
            double before = angle;
            angle += 360.0 * dt;  // one turn a second
            if (static_cast<int>(angle / 360.0) != static_cast<int>(before / 360.0))
                a.raise("Turn");
        });
    });
    f.frames(120);
    EXPECT_EQ(turns, 0) << "no event while the flag is off";
    anim->setBool("spin", true);
    // At 6 degrees a frame two turns take 120 frames; one more keeps rounding in the summed angle
    // from hiding the second.
    f.frames(121);
    EXPECT_EQ(turns, 2);
    anim->setSpeed(2.0f);
    // 60 frames at speed 2 add 720 degrees to the 726 reached, passing 1080 and 1440.
    f.frames(60);
    EXPECT_EQ(turns, 4);
    anim->setInteger("botones", 3);
    double v = 0;
    EXPECT_TRUE(anim->readParameter("botones", v));
    EXPECT_EQ(v, 3);
    EXPECT_FALSE(anim->readParameter("missing", v));
    anim->raise("Unbound");  // harmless
}

}  // namespace
}  // namespace tombola::test
