// The hall display's layout on the displays a hall has, with and without the
// drum above the board: the ball just drawn at least 40 % of the height,
// board numbers at least 4 % of it on a wide display, every number at 7:1 or
// more against its cell, nothing outside the display, no two cells or texts
// on top of each other and nothing under the drum. (The one three-digit
// number, 100, fills its cell's width at about 3 %.) The drum is shown where
// the display has room for it and for those rules, and nowhere else.

#include "hall/hall_layout.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hall/hall_texts.hpp"

namespace tombola::test {
namespace {

using hall::HallItem;
using hall::HallLayout;
using hall::HallPhase;
using hall::HallSet;
using hall::HallState;

HallState numbersGame(HallSet set, int low, int high, Parity parity, std::vector<int> drawn,
                      bool letters = false) {
    HallState s;
    s.set = set;
    s.low = low;
    s.high = high;
    s.parity = parity;
    s.columnLetters = letters;
    for (int n = low; n <= high; ++n)
        if (parity == Parity::All || (n % 2 == 0) == (parity == Parity::Even)) s.cells.push_back(n);
    s.total = static_cast<int>(s.cells.size());
    for (int n : drawn) s.drawn[static_cast<size_t>(n)] = true;
    s.count = static_cast<int>(drawn.size());
    s.phase = drawn.empty()        ? HallPhase::Waiting
              : s.count >= s.total ? HallPhase::Over
                                   : HallPhase::Playing;
    s.last = drawn.empty() ? 0 : drawn.back();
    for (size_t i = drawn.size() > 10 ? drawn.size() - 10 : 0; i < drawn.size(); ++i)
        s.lastTen.push_back(drawn[i]);
    return s;
}

HallState lettersGame(int inPlay, std::vector<int> drawn) {
    HallState s = numbersGame(HallSet::Letters, 1, inPlay, Parity::All, std::move(drawn));
    s.high = 27;
    return s;
}

struct Display {
    int w, h;
    bool wide;  // a hall television or projector: the legibility rules hold
};

const Display kDisplays[] = {{1920, 1080, true}, {1280, 720, true}, {3840, 2160, true},
                             {2560, 1080, true}, {1366, 768, true}, {1024, 768, false},
                             {1080, 1920, false}};

std::vector<std::pair<std::string, HallState>> games() {
    std::vector<int> many;
    for (int n = 100; n >= 1; n -= 3) many.push_back(n);
    return {
        {"75 with column letters",
         numbersGame(HallSet::Balls75, 1, 75, Parity::All, {57, 3, 75, 12}, true)},
        {"90", numbersGame(HallSet::Balls90, 1, 90, Parity::All, {90, 1, 45})},
        {"range 1-100", numbersGame(HallSet::Range, 1, 100, Parity::All, many)},
        {"range 10-20 odd", numbersGame(HallSet::Range, 10, 20, Parity::Odd, {11, 19})},
        {"letters", lettersGame(27, {15, 1, 27})},
        {"waiting 75", numbersGame(HallSet::Balls75, 1, 75, Parity::All, {})},
    };
}

bool overlaps(const HallItem& a, const HallItem& b) {
    const float e = 0.5f;
    return a.x + e < b.x + b.w && b.x + e < a.x + a.w && a.y + e < b.y + b.h && b.y + e < a.y + a.h;
}

// Every rule of the hall on one layout: the ball's and the numbers' sizes,
// contrast, nothing off the display, nothing on top of another.
void expectLegible(const HallLayout& L, const HallState& state, const Display& d) {
    const float H = static_cast<float>(d.h);
    const HallItem* ball = L.find("ball");
    if (state.phase != HallPhase::Waiting) {
        ASSERT_NE(ball, nullptr);
        EXPECT_GE(ball->h, 0.40f * H) << "the ball just drawn";
        const HallItem* number = L.find("ballNumber");
        ASSERT_NE(number, nullptr);
        if (d.wide) {
            EXPECT_GE(number->inkHeight(), 0.12f * H) << "its number";
        }
    }
    std::vector<const HallItem*> cells = L.all("cell"), texts;
    float smallest = H;
    EXPECT_EQ(cells.size(), state.cells.size());
    for (const HallItem& it : L.items) {
        EXPECT_GE(it.x, -0.5f) << it.role;
        EXPECT_GE(it.y, -0.5f) << it.role;
        EXPECT_LE(it.x + it.w, static_cast<float>(d.w) + 0.5f) << it.role;
        EXPECT_LE(it.y + it.h, H + 0.5f) << it.role;
        if (it.kind != HallItem::Kind::Text) continue;
        texts.push_back(&it);
        EXPECT_GE(hall::contrastRatio(it.color, it.back), 7.0f)
            << it.role << " \"" << it.text << "\"";
        // "100", the one number of three digits, is set to the width of
        // its cell in a board of ten columns.
        if (it.role == "cellNumber" && it.ball < 100) smallest = std::min(smallest, it.inkHeight());
    }
    if (d.wide) {
        EXPECT_GE(smallest, 0.04f * H) << "the board's numbers";
    }
    for (size_t i = 0; i < cells.size(); ++i)
        for (size_t j = i + 1; j < cells.size(); ++j)
            EXPECT_FALSE(overlaps(*cells[i], *cells[j]))
                << cells[i]->ball << " and " << cells[j]->ball;
    // Texts of a ball stack inside it (letter over number); others never meet.
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(overlaps(*texts[i], *texts[j]))
                << texts[i]->role << " \"" << texts[i]->text << "\" and " << texts[j]->role << " \""
                << texts[j]->text << "\"";
    // The drum's view has a box of its own: no cell, ball or text under it.
    if (const HallItem* drum = L.drum()) {
        for (const HallItem& it : L.items)
            if (!it.role.empty() && &it != drum) {
                EXPECT_FALSE(overlaps(it, *drum)) << it.role << " under the drum";
            }
    }
}

TEST(HallLayout, ReadsFromTheBackOfTheHallOnEveryDisplay) {
    for (const Display& d : kDisplays) {
        for (const auto& [name, state] : games()) {
            for (const bool drum : {false, true}) {
                SCOPED_TRACE(name + " on " + std::to_string(d.w) + "x" + std::to_string(d.h) +
                             (drum ? " with the drum" : ""));
                const HallLayout L = HallLayout::build(state, d.w, d.h, drum);
                if (!drum) {
                    EXPECT_EQ(L.drum(), nullptr) << "the drum only where asked for";
                }
                expectLegible(L, state, d);
            }
        }
    }
}

TEST(HallLayout, TheDrumTurnsAboveTheBoardWhereTheDisplayHasRoom) {
    const auto all = games();
    auto game = [&all](const std::string& name) {
        for (const auto& [n, s] : all)
            if (n == name) return s;
        ADD_FAILURE() << name;
        return HallState{};
    };
    struct Case {
        std::string game;
        int w, h;
        bool shown;
    };
    const Case cases[] = {
        {"75 with column letters", 1920, 1080, true},
        {"75 with column letters", 2560, 1080, true},
        {"letters", 3840, 2160, true},
        {"waiting 75", 1280, 720, true},
        {"range 10-20 odd", 1366, 768, true},
        {"90", 2560, 1080, true},
        // A 90 or 100-ball board needs the whole height of a 16:9 display.
        {"90", 1920, 1080, false},
        {"range 1-100", 1920, 1080, false},
        // Too narrow: 4:3, upright, 3:2.
        {"75 with column letters", 1024, 768, false},
        {"75 with column letters", 1080, 1920, false},
        {"75 with column letters", 1500, 1000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game + " on " + std::to_string(c.w) + "x" + std::to_string(c.h));
        const HallState state = game(c.game);
        const HallLayout L = HallLayout::build(state, c.w, c.h, true);
        const HallItem* drum = L.drum();
        ASSERT_EQ(drum != nullptr, c.shown);
        if (!drum) {
            // Left out, the display is laid out exactly as without it.
            const HallLayout plain = HallLayout::build(state, c.w, c.h);
            ASSERT_EQ(L.items.size(), plain.items.size());
            for (size_t i = 0; i < L.items.size(); ++i)
                EXPECT_EQ(L.items[i].role, plain.items[i].role);
            continue;
        }
        // Above the board, beside the ball; a good share of the height.
        const float H = static_cast<float>(c.h);
        EXPECT_GE(drum->h, 0.25f * H);
        for (const HallItem* cell : L.all("cell"))
            EXPECT_GE(cell->y, drum->y + drum->h) << cell->ball;
        const HallItem* hero =
            state.phase == HallPhase::Waiting ? L.find("waiting") : L.find("ball");
        ASSERT_NE(hero, nullptr);
        EXPECT_GE(drum->x, hero->x + hero->w);
        EXPECT_EQ(L.all("lastTen").size(), state.lastTen.size());
    }
}

TEST(HallLayout, ShowsTheCallWithItsLetterTheCountAndTheLastTenInOrder) {
    const HallState s = numbersGame(HallSet::Balls75, 1, 75, Parity::All,
                                    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 57}, true);
    const HallLayout L = HallLayout::build(s, 1920, 1080);
    EXPECT_EQ(L.find("ballNumber")->text, "57");
    EXPECT_EQ(L.find("ballLetter")->text, "G");
    EXPECT_EQ(L.find("count")->text, "12 / 75");
    std::vector<int> slots;
    for (const HallItem* it : L.all("lastTen")) slots.push_back(it->ball);
    EXPECT_EQ(slots, (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 57}));
    for (const HallItem* it : L.all("cell")) EXPECT_EQ(it->lit, s.isDrawn(it->ball)) << it->ball;
    // The ball keeps its colour: G is the fourth column's green, on the ball
    // and around its light on the board.
    const HallItem* ball = L.find("ball");
    const HallItem* cell = L.find("cell", 57);
    EXPECT_GT(ball->color.g, ball->color.r);
    EXPECT_EQ(ball->color.g, cell->color.g);
    EXPECT_EQ(L.find("ballNumber", 57)->fontPx > L.find("count")->fontPx, true)
        << "the call outranks the count";
}

TEST(HallLayout, LettersGameShowsTheLetterAndItsCells) {
    const HallLayout L = HallLayout::build(lettersGame(24, {15}), 1920, 1080);
    EXPECT_EQ(L.find("ballNumber")->text, "\xC3\x91");  // Ñ, the 15th letter
    EXPECT_EQ(L.find("ballLetter"), nullptr);
    EXPECT_EQ(L.find("cellNumber", 1)->text, "A");
    EXPECT_EQ(L.all("cell").size(), 24u);
    EXPECT_EQ(L.find("count")->text, "1 / 24");
}

TEST(HallLayout, WaitingAndGameOverInTheGamesLanguage) {
    HallState waiting = numbersGame(HallSet::Balls90, 1, 90, Parity::All, {});
    waiting.language = Language::Spanish;
    HallLayout L = HallLayout::build(waiting, 1920, 1080);
    ASSERT_NE(L.find("waiting"), nullptr);
    ASSERT_NE(L.find("set"), nullptr);
    EXPECT_EQ(L.find("waiting")->text, "ESPERANDO\nLA PRIMERA BOLA");
    EXPECT_EQ(L.find("ball"), nullptr);
    EXPECT_EQ(L.find("count")->text, "0 / 90");
    EXPECT_EQ(L.find("set")->text, "90 BOLAS");
    EXPECT_EQ(L.all("cell").size(), 90u);

    std::vector<int> all;
    for (int n = 10; n <= 20; n += 2) all.push_back(n);
    HallState over = numbersGame(HallSet::Range, 10, 20, Parity::Even, all);
    over.language = Language::French;
    L = HallLayout::build(over, 1920, 1080);
    ASSERT_NE(L.find("over"), nullptr);
    EXPECT_EQ(L.find("over")->text, "FIN DE PARTIE");
    EXPECT_EQ(L.find("count")->text, "6 / 6");
    EXPECT_EQ(L.find("set"), nullptr) << "the end takes the place of the set's line";
    ASSERT_NE(L.find("ballNumber"), nullptr);
    EXPECT_EQ(L.find("ballNumber")->text, "20") << "the last ball stays in sight";
    EXPECT_EQ(hall::describeSet(over),
              "PLAGE 10\xE2\x80\x93"
              "20 \xC2\xB7 PAIRS");
    for (const HallItem* it : L.all("cell")) EXPECT_TRUE(it->lit) << it->ball;
}

}  // namespace
}  // namespace tombola::test
