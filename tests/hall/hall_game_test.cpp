// Whole games with the hall display attached: after every ball, on the very
// frame it is counted, what the hall shows (its state and the layout read
// back as a player would) equals the stored game; once the ball is on the
// board it also equals the game's own lights and last-ten panel, through a
// read-back too. A repeat
// shows the waiting hall at once although the store still holds the last
// game for a second; a letters game shows its letters.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/keys.hpp"
#include "draw/cuenco.hpp"
#include "drum/bombo.hpp"
#include "engine/core/object.hpp"
#include "engine/gfx/picture_name.hpp"
#include "engine/system/hall_switch.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "game/toque.hpp"
#include "hall/hall_source.hpp"
#include "hall/hall_texts.hpp"
#include "support/game_fixture.hpp"
#include "support/hall/hall_view.hpp"
#include "voice/canta_numeros.hpp"

namespace tombola::test {
namespace {

using namespace engine;
using hall::HallLayout;
using hall::HallPhase;

std::set<int> boardLights(GameFixture& f) {
    std::set<int> out;
    if (Object* lights = f.find("tablePadre"))
        for (auto& child : lights->children())
            if (child->tag() == "luz") out.insert(std::stoi(child->name()));
    return out;
}

std::vector<int> panelBalls(GameFixture& f) {
    std::vector<int> out;
    for (int k = 0; k < kLastTenSlots; ++k)
        if (Object* o = f.find("diezUltimaImg" + std::to_string(k)))
            if (auto name = PictureName::parse(o->get<Image>()->picture))
                out.push_back(name->number);
    return out;
}

// What the hall shows now against the stored game, read key by key.
void expectShowsStoredGame(GameFixture& f, hall::HallSource& source, const std::string& when) {
    SCOPED_TRACE(when);
    const hall::HallState& h = source.refresh();
    const StoredDraw stored = StoredDraw::of(f.store());
    const HallView view = HallView::of(HallLayout::build(h, 1920, 1080));
    EXPECT_EQ(h.count, stored.count);
    EXPECT_EQ(view.count, std::to_string(stored.count) + " / " + std::to_string(h.total));
    EXPECT_EQ(view.lit, stored.drawn);
    EXPECT_EQ(view.ball, hall::ballLabel(h, stored.last));
    // The panel's stored slots, and the ball just called after them until
    // it reaches the board.
    std::vector<int> expectTen = stored.panel;
    if (expectTen.empty() || expectTen.back() != stored.last) expectTen.push_back(stored.last);
    if (expectTen.size() > 10) expectTen.erase(expectTen.begin());
    EXPECT_EQ(view.lastTen, expectTen);
}

// Draws every ball with the spin, as a caller would, checking the hall on
// the frame each ball is counted and again once it lies on the board.
void playWholeGame(GameFixture& f, hall::HallSource& source, int balls,
                   const std::function<void(int)>& atRest = {}) {
    auto* bombo = f.component<Bombo>();
    auto* cuenco = f.component<Cuenco>();
    ASSERT_TRUE(bombo && cuenco);
    while (Cuenco::cuentaBolas < balls) {
        const int before = Cuenco::cuentaBolas;
        if (before > 0) {
            ASSERT_TRUE(f.runUntil([&] { return cuenco->moverOn == CarrierPhase::AtCamera; }, 120))
                << "ball " << before;
        }
        bombo->ActivarBombo();
        ASSERT_TRUE(f.runUntil([&] { return Cuenco::cuentaBolas > before; }, 180))
            << "no ball after " << before;
        expectShowsStoredGame(f, source, "ball " + std::to_string(Cuenco::cuentaBolas) + " called");
        ASSERT_TRUE(f.runUntil(
            [&] {
                return cuenco->moverOn == CarrierPhase::AtCamera ||
                       cuenco->moverOn == CarrierPhase::ToBoard ||
                       cuenco->moverOn == CarrierPhase::Idle;
            },
            60));
        expectShowsStoredGame(f, source,
                              "ball " + std::to_string(Cuenco::cuentaBolas) + " resting");
        if (atRest && cuenco->moverOn == CarrierPhase::AtCamera) atRest(Cuenco::cuentaBolas);
    }
    ASSERT_TRUE(f.runUntil(
        [&] {
            return cuenco->moverOn == CarrierPhase::Idle &&
                   static_cast<int>(boardLights(f).size()) == balls;
        },
        60));
    f.frames(2);
    expectShowsStoredGame(f, source, "game over");
    const HallView view = HallView::of(HallLayout::build(source.refresh(), 1920, 1080));
    EXPECT_EQ(view.lit, boardLights(f)) << "the hall's lights are the board's";
    EXPECT_EQ(view.lastTen, panelBalls(f)) << "its last ten are the panel's";
    EXPECT_TRUE(view.over);
    EXPECT_EQ(source.state().phase, HallPhase::Over);
}

TEST(HallGame, FollowsARangeGameBallByBallThenARepeat) {
    GameFixture f(7);
    hall::HallSource source(f.engine());
    f.key(std::string(keys::SaveNumeroBolas), 0);
    f.key(std::string(keys::SaveBolaSelec), 12);
    f.key(std::string(keys::SaveBolaSelecMin), 1);
    f.key(std::string(keys::SaveLetra), 1);
    f.load("juego");
    EXPECT_TRUE(HallView::of(HallLayout::build(source.refresh(), 1920, 1080)).waiting);
    f.simulate(6.5);
    // Halfway, the caller reads the drawn numbers back: the hall shows the
    // stored game through it and after it.
    bool readBack = false;
    playWholeGame(f, source, 12, [&](int count) {
        if (count != 6) return;
        f.component<Toque>()->CompruebaNumeros();
        f.component<CantaNumeros>()->LeerNumeros();
        ASSERT_TRUE(f.runUntil([&] { return f.store().getInt(keys::SaveAudioCanta) == 1; }, 5))
            << "the read-back runs";
        readBack = true;
        f.simulate(2);
        expectShowsStoredGame(f, source, "during the read-back");
        ASSERT_TRUE(f.runUntil([&] { return f.store().getInt(keys::SaveAudioCanta) == 0; }, 120));
        expectShowsStoredGame(f, source, "after the read-back");
    });
    if (HasFatalFailure()) return;
    EXPECT_TRUE(readBack);
    EXPECT_EQ(HallView::of(HallLayout::build(source.refresh(), 1920, 1080)).letter, "B")
        << "12 is called B 12";

    // A repeat: the game scene comes back with the same set; the hall
    // waits for the first ball from that very frame (before the bowl has
    // started and whatever of the finished game the store still holds).
    f.key(std::string(keys::Publicidad), code(AdvertGate::TurnOver));
    f.component<Toque>()->RepetirPartida();
    for (int i = 0; i < 3; ++i) {
        f.frame();
        const HallView v = HallView::of(HallLayout::build(source.refresh(), 1920, 1080));
        EXPECT_TRUE(v.waiting) << "frame " << i;
        EXPECT_TRUE(v.lit.empty());
        EXPECT_EQ(v.count, "0 / 12");
    }
    f.simulate(6.5);
    EXPECT_EQ(StoredDraw::of(f.store()).drawn.size(), 0u);
    auto* bombo = f.component<Bombo>();
    bombo->ActivarBombo();
    ASSERT_TRUE(f.runUntil([] { return Cuenco::cuentaBolas == 1; }, 180));
    expectShowsStoredGame(f, source, "first ball of the repeat");
    EXPECT_EQ(source.state().phase, HallPhase::Playing);
}

TEST(HallGame, FollowsALettersGame) {
    GameFixture f(3);
    hall::HallSource source(f.engine());
    f.key(std::string(keys::SaveNumeroBolas), code(BallSet::Letters));
    f.key(std::string(keys::SaveIdioma), code(Language::Spanish));
    // Six letters in play: A, E, I, Ñ, O, U.
    const std::set<int> kept{0, 4, 8, 14, 15, 21};
    for (int i = 0; i < kLetterCount; ++i) f.key(keys::EliminaLetra(i), kept.count(i) ? 0 : 1);
    f.load("juego");
    const HallLayout waiting = HallLayout::build(source.refresh(), 1920, 1080);
    EXPECT_EQ(waiting.all("cell").size(), kept.size());
    EXPECT_EQ(waiting.find("cellNumber", 15)->text, "\xC3\x91");
    EXPECT_EQ(waiting.find("waiting")->text,
              std::string(hall::HallTexts::of(Language::Spanish).waiting));
    f.simulate(6.5);
    playWholeGame(f, source, static_cast<int>(kept.size()));
}

// The hall switch behind the game menu's button; the game only asks it to toggle.
struct CountingSwitch : HallSwitch {
    int toggles = 0;
    void toggle() override { ++toggles; }
    [[nodiscard]] bool isOpen() const override { return toggles % 2 == 1; }
};

TEST(HallGame, TheMenuButtonTogglesTheHallAndChangesNothingInTheGame) {
    GameFixture f(5);
    CountingSwitch hallSwitch;
    f.engine().setHallSwitch(&hallSwitch);
    f.key(std::string(keys::SaveNumeroBolas), 1);
    f.load("juego");
    f.simulate(7);
    ASSERT_TRUE(f.find("btnMenu")->get<Button>()->press()) << "the game menu opens";
    f.frames(30);
    Object* button = f.find("btnSala");
    ASSERT_NE(button, nullptr);
    const uint64_t before = f.store().revision();
    EXPECT_TRUE(button->get<Button>()->press());
    EXPECT_EQ(hallSwitch.toggles, 1);
    EXPECT_EQ(f.store().revision(), before) << "opening the hall writes nothing";
    f.engine().setHallSwitch(nullptr);
}

}  // namespace
}  // namespace tombola::test
