// The last-ten panel: filling, shifting, mask placement, slide state and the
// backgrounds of tinted pictures.

#include <gtest/gtest.h>

#include <string>

#include "draw/ultimas_diez_bolas.hpp"
#include "draw_helpers.hpp"

namespace tombola::test {
namespace {

using namespace engine;

// White stands for a picture without tint and must leave the slot's background off; kTint stands
// for the coloured case.
const Color kWhite{1, 1, 1, 1};
const Color kTint{0.2f, 0.6f, 0.9f, 1};

std::string pic(int n) { return "img75/" + std::to_string(n); }

struct PanelGame : DrawGame {
    UltimasDiezBolas* panel = nullptr;
    // Takes the panel from its static instancia, which is read only after load() has built the
    // scene. Call it through ASSERT_NO_FATAL_FAILURE, or a test would go on with a null panel.
    void loadPanel() {
        ASSERT_NO_FATAL_FAILURE(load());
        panel = UltimasDiezBolas::instancia.get();
        ASSERT_NE(panel, nullptr);
    }
    int stored(int k) { return f.store().getInt(keys::GuardaNumeDiez(k)); }
    int count() { return f.store().getInt(std::string(keys::diezCount)); }
    // k runs from 0 to 9 and isn't checked here.
    Image& slot(int k) { return *panel->diezUltimaImg[static_cast<size_t>(k)]; }
    bool background(int k) { return panel->diezUltima[static_cast<size_t>(k)]->enabled(); }
};

// Fills the panel to the brim and one past it. Slot nine waits at x -50 while empty and moves to 0
// when the tenth ball arrives.
TEST(LastTenPanel, TenthFillsSlotNineEleventhShifts) {
    PanelGame g;
    g.f.key(std::string(keys::SaveNumeroBolas), 1);
    ASSERT_NO_FATAL_FAILURE(g.loadPanel());
    ASSERT_EQ(g.count(), 0);
    EXPECT_FLOAT_EQ(g.slot(9).object().localPosition().x, -50);
    for (int n = 1; n <= 9; ++n) g.panel->SacarBola(pic(n), n, kWhite);
    EXPECT_TRUE(g.slot(9).picture.empty());
    g.panel->SacarBola(pic(10), 10, kWhite);
    EXPECT_EQ(g.count(), 10);
    EXPECT_EQ(g.slot(9).picture, pic(10));
    EXPECT_FLOAT_EQ(g.slot(9).object().localPosition().x, 0);
    EXPECT_EQ(g.stored(9), 10);

    // The eleventh ball pushes out the first, so slot k now holds ball k + 2: slot 0 shows 2 and
    // slot 9 shows 11. The count stays at ten.
    g.panel->SacarBola(pic(11), 11, kWhite);
    EXPECT_EQ(g.count(), 10);
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(g.slot(k).picture, pic(k + 2)) << "slot " << k;
        EXPECT_EQ(g.stored(k), k + 2) << "slot " << k;
        EXPECT_FALSE(g.background(k)) << "white pictures have no background";
    }
}

TEST(LastTenPanel, TintedPicturesSwitchBackgroundsOn) {
    PanelGame g;
    g.f.key(std::string(keys::SaveNumeroBolas), 1);
    ASSERT_NO_FATAL_FAILURE(g.loadPanel());
    for (int n = 1; n <= 3; ++n) g.panel->SacarBola(pic(n), n, kTint);
    // Three balls fill slots 0 to 2, so only those have a background; the empty ones must stay
    // off.
    for (int k = 0; k < 10; ++k) EXPECT_EQ(g.background(k), k < 3) << "slot " << k;
    EXPECT_FLOAT_EQ(g.slot(0).color.b, kTint.b);
    // Balls 4 to 11 fill the panel and force one shift, which must not switch a background off.
    for (int n = 4; n <= 11; ++n) g.panel->SacarBola(pic(n), n, kTint);
    for (int k = 0; k < 10; ++k) EXPECT_TRUE(g.background(k)) << "slot " << k;
}

struct MaskCase {
    int ballSet, selected;
    float x;
};

class PanelMask : public ::testing::TestWithParam<MaskCase> {};

TEST_P(PanelMask, StandsBySizeOfTheBoard) {
    const MaskCase& c = GetParam();
    PanelGame g;
    g.f.key(std::string(keys::SaveNumeroBolas), c.ballSet);
    g.f.key(std::string(keys::SaveBolaSelec), c.selected);
    ASSERT_NO_FATAL_FAILURE(g.loadPanel());
    ASSERT_TRUE(g.panel->traImgMascara);
    EXPECT_FLOAT_EQ(g.panel->traImgMascara->localPosition().x, c.x);
}

// With ball set 0 the step lies between 90 and 91 selected balls. Set 3 has only 27 and still
// stands at 347, so the number of balls alone doesn't decide the place.
INSTANTIATE_TEST_SUITE_P(Boards, PanelMask,
                         ::testing::Values(MaskCase{1, 75, 289}, MaskCase{2, 90, 289},
                                           MaskCase{0, 90, 289}, MaskCase{0, 91, 347},
                                           MaskCase{0, 100, 347}, MaskCase{3, 27, 347}),
                         [](const auto& p) {
                             // Set 0 appears in three rows, so the name needs the selected count
                             // as well to stay unique.
                             return "set" + std::to_string(p.param.ballSet) + "_" +
                                    std::to_string(p.param.selected);
                         });

class PanelSlide : public ::testing::TestWithParam<int> {};

// Each press must flip both the animator's flag and the stored key. Starting from 0, the key goes
// to 1 and back to 0.
TEST_P(PanelSlide, TwoPressesRestoreTheState) {
    const int saved = GetParam();
    PanelGame g;
    g.f.key(std::string(keys::SaveNumeroBolas), 1);
    g.f.key(std::string(keys::SavePanel), saved);
    ASSERT_NO_FATAL_FAILURE(g.loadPanel());
    ASSERT_TRUE(g.panel->tableroImg);
    EXPECT_EQ(g.panel->tableroImg->getBool("panelDiez"), saved == 1);
    g.panel->AnimaPanel();
    EXPECT_EQ(g.panel->tableroImg->getBool("panelDiez"), saved != 1);
    EXPECT_EQ(g.f.store().getInt(std::string(keys::SavePanel)), 1 - saved);
    g.panel->AnimaPanel();
    EXPECT_EQ(g.panel->tableroImg->getBool("panelDiez"), saved == 1);
    EXPECT_EQ(g.f.store().getInt(std::string(keys::SavePanel)), saved);
}

// Both saved states are run, so opening first and closing first are covered.
INSTANTIATE_TEST_SUITE_P(Saved, PanelSlide, ::testing::Values(0, 1));

}  // namespace
}  // namespace tombola::test
