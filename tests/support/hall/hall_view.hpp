#pragma once
// What a hall display shows, read back from its layout the way a player
// would read it: the ball just drawn, the count, the lit cells and the last
// ten; and the same read from the stored game, to hold the two side by side.

#include <set>
#include <string>
#include <vector>

#include "core/codes.hpp"
#include "core/keys.hpp"
#include "engine/store/settings_store.hpp"
#include "hall/hall_layout.hpp"

namespace tombola::test {

struct HallView {
    std::string ball;    // the big ball's label, "" when none
    std::string letter;  // its column letter
    std::string count;
    std::set<int> lit;         // cells shown lit
    std::vector<int> lastTen;  // slots from the oldest
    bool waiting = false, over = false;

    static HallView of(const hall::HallLayout& layout) {
        HallView v;
        if (const auto* b = layout.find("ballNumber")) v.ball = b->text;
        if (const auto* l = layout.find("ballLetter")) v.letter = l->text;
        if (const auto* c = layout.find("count")) v.count = c->text;
        for (const auto* cell : layout.all("cell"))
            if (cell->lit) v.lit.insert(cell->ball);
        for (const auto* slot : layout.all("lastTen")) v.lastTen.push_back(slot->ball);
        v.waiting = layout.find("waiting") != nullptr;
        v.over = layout.find("over") != nullptr;
        return v;
    }
};

// The stored draw, read key by key as the game writes it.
struct StoredDraw {
    int count = 0, last = 0;
    std::set<int> drawn;
    std::vector<int> panel;  // the last-ten slots as stored

    static StoredDraw of(const engine::SettingsStore& st) {
        StoredDraw d;
        d.count = st.getInt(keys::ContinuaNumeroBolas);
        d.last = st.getInt(keys::ContinuaUltima);
        for (int n = 1; n <= kMaxBall; ++n)
            if (st.getInt(keys::ContinuaNumero(n)) == 1) d.drawn.insert(n);
        for (int k = 0; k < st.getInt(keys::diezCount) && k < kLastTenSlots; ++k)
            d.panel.push_back(st.getInt(keys::GuardaNumeDiez(k)));
        return d;
    }
};

}  // namespace tombola::test
