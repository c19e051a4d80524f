// The pace of a draw: at the speed slider's top a draw takes at most four
// seconds from GO to its call, on the same physics step; the slider shows
// its value.

#include <gtest/gtest.h>

#include <string>

#include "core/keys.hpp"
#include "draw/cuenco.hpp"
#include "drum/speed_bombo.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/toque.hpp"
#include "support/game_fixture.hpp"

namespace tombola::test {
namespace {

using namespace engine;

TEST(Pace, AtTheTopSpeedADrawTakesAtMostFourSecondsFromGoToItsCall) {
    for (uint64_t seed : {1u, 2u, 3u}) {
        GameFixture f(seed);
        f.key(keys::SaveNumeroBolas, 1);
        f.key(keys::timeScalaIni, 1);
        f.keyFloat(keys::SaveVelocidad, SpeedBombo::kFastest);
        ASSERT_TRUE(f.load("juego"));
        ASSERT_FLOAT_EQ(f.find("sliderSpeed")->get<Slider>()->maxValue, SpeedBombo::kFastest);
        EXPECT_EQ(f.find("texSpeed")->get<Text>()->content,
                  "\xC3\x97"
                  "6.0");
        f.simulate(8);
        auto* toque = f.component<Toque>();
        toque->BotonGirar();
        ASSERT_EQ(toque->btnOn, 1) << "GO was taken";
        int frames = 0;
        while (Cuenco::cuentaBolas == 0 && frames < 60 * 30) {
            f.frame();
            ++frames;
        }
        ASSERT_EQ(Cuenco::cuentaBolas, 1) << "seed " << seed;
        EXPECT_LE(frames * f.frameDt(), 4.0)
            << "seed " << seed << ": real seconds from GO to the call";
    }
}

TEST(Pace, TheSliderShowsItsValueAsItMoves) {
    GameFixture f;
    f.key(keys::SaveNumeroBolas, 1);
    ASSERT_TRUE(f.load("juego"));
    auto* slider = f.find("sliderSpeed")->get<Slider>();
    EXPECT_EQ(f.find("texSpeed")->get<Text>()->content,
              "\xC3\x97"
              "2.0");
    slider->setValue(4.5f);
    EXPECT_EQ(f.find("texSpeed")->get<Text>()->content,
              "\xC3\x97"
              "4.5");
}

}  // namespace
}  // namespace tombola::test
