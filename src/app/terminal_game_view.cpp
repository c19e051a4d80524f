/*
 * Answers questions about the game from two sources: the components of the current scene and the
 * values in the settings store. Nothing is cached, so an answer is as fresh as the call, and a
 * replaced scene leaves no old pointer behind. Questions about a running game first check that the
 * game scene is loaded, while the stored set, draw and count can also be read from the menu, where
 * they describe the saved game.
 */
#include "app/terminal_game_view.hpp"

#include "app/terminal_texts.hpp"
#include "core/codes.hpp"
#include "core/keys.hpp"
#include "draw/cuenco.hpp"
#include "drum/bombo.hpp"
#include "engine/audio/letters.hpp"
#include "engine/core/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/store/settings_store.hpp"
#include "engine/ui/button.hpp"
#include "game/toque.hpp"
#include "voice/column_letter.hpp"

namespace tombola::app {

namespace {
int storedInt(const engine::Engine& e, std::string_view key) { return e.store().getInt(key); }
}  // namespace

// Scenes are told apart by name. With no scene loaded both this and inGame() are false.
bool TerminalGameView::inMenu() const {
    return engine_.scene() && engine_.scene()->name() == "inicio";
}
bool TerminalGameView::inGame() const {
    return engine_.scene() && engine_.scene()->name() == "juego";
}

// Null outside the game scene, so the methods below test the pointer before using it. Like the two
// lookups after it, it searches the scene anew at each call.
Toque* TerminalGameView::toque() const {
    return inGame() ? engine_.scene()->findComponent<Toque>() : nullptr;
}
Cuenco* TerminalGameView::cuenco() const {
    return inGame() ? engine_.scene()->findComponent<Cuenco>() : nullptr;
}
Bombo* TerminalGameView::bombo() const {
    return inGame() ? engine_.scene()->findComponent<Bombo>() : nullptr;
}

bool TerminalGameView::ready() const {
    Bombo* b = bombo();
    return b && b->buttonsShown();
}

bool TerminalGameView::spinOpen() const {
    Toque* t = toque();
    return t && t->spinOffered();
}

bool TerminalGameView::turning() const {
    Bombo* b = bombo();
    return b && b->turning();
}

// Nothing is over while the carrier is busy, even with the last ball already counted. After that
// there are two ways to be over: the bowl offers a new game, or the count has reached the number
// in play, such as 75 of 75.
bool TerminalGameView::over() const {
    Cuenco* c = cuenco();
    if (!c || !c->carrierIdle()) return false;
    if (c->newGameOffered()) return true;
    // A finished game resumed: every ball is on the board already.
    return ready() && inPlay() > 0 && Cuenco::ballsCalled() >= inPlay();
}

// False without a Toque, so outside a game nothing counts as automatic.
bool TerminalGameView::automatic() const {
    Toque* t = toque();
    return t && !t->byHand();
}

// The scene is checked as well, so a value left in the store does not count as a read-back in the
// menu.
bool TerminalGameView::readingBack() const {
    return inGame() && storedInt(engine_, keys::SaveAudioCanta) != 0;
}
bool TerminalGameView::soundOn() const {
    return storedInt(engine_, keys::SaveAudio) == code(Sound::On);
}
bool TerminalGameView::callTwice() const {
    return storedInt(engine_, keys::AudPor2) == code(CallTimes::Twice);
}

// The bowl's count is static and not bound to a scene, so it is read as 0 outside the game.
int TerminalGameView::called() const { return inGame() ? Cuenco::ballsCalled() : 0; }

int TerminalGameView::inPlay() const {
    // As the bowl counts it: a range or a parity filter narrows the set.
    int n = storedInt(engine_, keys::SaveBolaSelec);
    // The later value wins when it is at least 1. For even numbers from 5 to 20, with 20, 16 and 8
    // stored, the result is 8; with the parity count at 0 it would be 16.
    if (storedInt(engine_, keys::BolasRango) >= 1) n = storedInt(engine_, keys::BolasRango);
    if (storedInt(engine_, keys::BolasParImpar) >= 1) n = storedInt(engine_, keys::BolasParImpar);
    return n;
}

bool TerminalGameView::lettersGame() const {
    return storedInt(engine_, keys::SaveNumeroBolas) == code(BallSet::Letters);
}

int TerminalGameView::standardTop() const {
    const int set = storedInt(engine_, keys::SaveNumeroBolas);
    if (storedInt(engine_, keys::SaveBolaSelecMin) >= 1 && set == code(BallSet::Range)) return 0;
    if (set == code(BallSet::Balls75)) return 75;
    if (set == code(BallSet::Balls90)) return 90;
    return 0;
}

std::vector<int> TerminalGameView::numbersInPlay() const {
    std::vector<int> out;
    if (lettersGame()) {
        // Letters are stored from index 0 but named from 1. With the entries for 0 and 2 marked as
        // removed, the list starts 2, 4.
        for (int i = 0; i < kLetterCount; ++i)
            if (storedInt(engine_, keys::EliminaLetra(i)) != 1) out.push_back(i + 1);
        return out;
    }
    const int set = storedInt(engine_, keys::SaveNumeroBolas);
    int lo = storedInt(engine_, keys::SaveBolaSelecMin);
    int hi = storedInt(engine_, keys::SaveBolaSelec);
    // No low end stored means no range: the numbers start at 1 and a standard set brings its own
    // top, whatever high end is stored.
    if (lo <= 0) {
        lo = 1;
        if (set == code(BallSet::Balls75)) hi = 75;
        if (set == code(BallSet::Balls90)) hi = 90;
    }
    const int parity = storedInt(engine_, keys::SaveParImpar);
    // Both ends are held within 1 to kMaxBall. A range from 5 to 10 with odd parity gives 5, 7, 9,
    // and a low end above the high one gives an empty list.
    for (int n = std::max(lo, 1); n <= std::min(hi, kMaxBall); ++n) {
        if (parity == code(Parity::Even) && n % 2 != 0) continue;
        if (parity == code(Parity::Odd) && n % 2 == 0) continue;
        out.push_back(n);
    }
    return out;
}

std::vector<int> TerminalGameView::drawn() const {
    std::vector<int> out;
    // A new game erases the stored draw a moment after it starts; until then
    // what is stored is the last game's.
    if (inGame() && Cuenco::ballsCalled() == 0) return out;
    // Walks the numbers and not the calls, so the result is in ascending order and the order of
    // the draw is lost; lastTen() keeps that for the latest balls.
    for (int n = 0; n <= kMaxBall; ++n)
        if (storedInt(engine_, keys::ContinuaNumero(n)) == 1) out.push_back(n);
    return out;
}

std::vector<int> TerminalGameView::lastTen() const {
    std::vector<int> out;
    if (inGame() && Cuenco::ballsCalled() == 0) return out;
    // The stored count is limited to the slots there are, so no key beyond them is read; 0 or less
    // gives an empty list.
    const int count = std::min(storedInt(engine_, keys::diezCount), kLastTenSlots);
    for (int k = 0; k < count; ++k) out.push_back(storedInt(engine_, keys::GuardaNumeDiez(k)));
    return out;
}

bool TerminalGameView::savedGame() const { return storedInt(engine_, keys::SaveBtnContinua) == 1; }
int TerminalGameView::savedCount() const { return storedInt(engine_, keys::ContinuaNumeroBolas); }

int TerminalGameView::language() const { return storedInt(engine_, keys::SaveIdioma); }

// Letters return early because parity does not apply to them. What is neither letters, 90 balls
// nor a range with a low end of at least 1 is named as 75 balls, an empty store included, so
// menuHint() checks for a last game first.
std::string TerminalGameView::setName(const TerminalTexts& t) const {
    const int set = storedInt(engine_, keys::SaveNumeroBolas);
    if (set == code(BallSet::Letters)) return std::string(t.setLetters);
    std::string name;
    const int lo = storedInt(engine_, keys::SaveBolaSelecMin);
    if (set == code(BallSet::Range) && lo >= 1)
        name = fill(t.setRange,
                    {std::to_string(lo), std::to_string(storedInt(engine_, keys::SaveBolaSelec))});
    else if (set == code(BallSet::Balls90))
        name = std::string(t.set90);
    else
        name = std::string(t.set75);
    const int parity = storedInt(engine_, keys::SaveParImpar);
    if (parity == code(Parity::Even)) name += ", " + std::string(t.even);
    if (parity == code(Parity::Odd)) name += ", " + std::string(t.odd);
    return name;
}

std::string TerminalGameView::call(const TerminalTexts& t, int n) const {
    // Ball names start at 1 and the letter table at 0, so ball 5 shows entry 4, the E.
    if (lettersGame())
        return fill(t.letter, {std::to_string(n), std::string(engine::Letters::display(n - 1))});
    // The column letter is called where the game calls it.
    if (storedInt(engine_, keys::SaveLetra) != 0)
        return std::string(1, columnLetter(n)) + " " + std::to_string(n);
    return std::to_string(n);
}

// Joins the calls with commas, as in "B 7, I 20" with column letters on. An empty list gives the
// text for none yet, so callers can print the result as it is.
std::string TerminalGameView::calls(const TerminalTexts& t, const std::vector<int>& balls) const {
    std::string out;
    for (int n : balls) {
        if (!out.empty()) out += ", ";
        out += call(t, n);
    }
    return out.empty() ? std::string(t.noneYet) : out;
}

}  // namespace tombola::app
