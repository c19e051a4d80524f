/*
 * Turns stored settings into one HallState, starting from its defaults. The set and the look are
 * read first, because the column letters depend on both and the total on the set's cells. The draw
 * is read last, and only once the live bowl has called a ball; before that the result is a bare
 * board in the Waiting phase.
 */
#include "hall/hall_state_reader.hpp"

#include <algorithm>

#include "core/keys.hpp"

namespace tombola::hall {

namespace {

void readSet(const engine::SettingsStore& st, HallState& h) {
    const int code = st.getInt(keys::SaveNumeroBolas);
    if (code == tombola::code(BallSet::Letters)) {
        h.set = HallSet::Letters;
        h.low = 1;
        h.high = kLetterCount;
        h.parity = Parity::All;
        // Letter i becomes ball i + 1, which leaves 0 free to mean no ball.
        for (int i = 0; i < kLetterCount; ++i)
            if (st.getInt(keys::EliminaLetra(i)) != 1) h.cells.push_back(i + 1);
        return;
    }
    const int typedLow = st.getInt(keys::SaveBolaSelecMin);
    int top = st.getInt(keys::SaveBolaSelec);
    // A typed lower bound makes the game a range whatever the set code says. A range gets no
    // default top: with none stored, high is 0, the loop below adds no cells and the total is 0.
    if (typedLow >= 1 || code == tombola::code(BallSet::Range)) {
        h.set = HallSet::Range;
    } else if (code == tombola::code(BallSet::Balls90)) {
        h.set = HallSet::Balls90;
        if (top <= 0) top = 90;
    } else {
        h.set = HallSet::Balls75;
        if (top <= 0) top = 75;
    }
    h.low = std::clamp(typedLow, 1, kMaxBall);
    h.high = std::clamp(top, 0, kMaxBall);
    const int p = st.getInt(keys::SaveParImpar);
    h.parity = p == tombola::code(Parity::Even)  ? Parity::Even
               : p == tombola::code(Parity::Odd) ? Parity::Odd
                                                 : Parity::All;
    // The parity filter works on the clamped range: 10 to 20 with Odd gives 11, 13, 15, 17 and 19,
    // a total of 5.
    for (int n = h.low; n <= h.high; ++n) {
        if (h.parity == Parity::Even && n % 2 != 0) continue;
        if (h.parity == Parity::Odd && n % 2 == 0) continue;
        h.cells.push_back(n);
    }
}

void readLook(const engine::SettingsStore& st, HallState& h) {
    if (st.getInt(keys::BolaCuston) == 1) {
        h.look = HallLook::Custom;
        h.tint = {std::clamp(st.getFloat(keys::ColorRojo), 0.0f, 1.0f),
                  std::clamp(st.getFloat(keys::ColorVerde), 0.0f, 1.0f),
                  std::clamp(st.getFloat(keys::ColorAzul), 0.0f, 1.0f), 1};
    } else if (st.getInt(keys::BolaColor) == tombola::code(BallLook::Wooden)) {
        h.look = HallLook::Wooden;
    }
}

void readDraw(const engine::SettingsStore& st, HallState& h) {
    for (int n = 1; n <= kMaxBall; ++n)
        h.drawn[static_cast<size_t>(n)] = st.getInt(keys::ContinuaNumero(n)) == 1;
    h.count = std::max(0, st.getInt(keys::ContinuaNumeroBolas));
    const int last = st.getInt(keys::ContinuaUltima);
    // The last ball counts only if its own drawn flag is set; isDrawn also turns down numbers
    // outside the board.
    h.last = h.isDrawn(last) ? last : 0;
    const int filled = std::clamp(st.getInt(keys::diezCount), 0, kLastTenSlots);
    for (int k = 0; k < filled; ++k) {
        const int n = st.getInt(keys::GuardaNumeDiez(k));
        if (h.isDrawn(n)) h.lastTen.push_back(n);
    }
    // The panel takes a ball when it reaches the board, a few seconds after
    // its call; the hall shows it among the last ten from the call on.
    if (h.last != 0 && std::find(h.lastTen.begin(), h.lastTen.end(), h.last) == h.lastTen.end()) {
        h.lastTen.push_back(h.last);
        // Adding the new ball may exceed the slots, so the oldest, at the front, makes room.
        if (h.lastTen.size() > static_cast<size_t>(kLastTenSlots))
            h.lastTen.erase(h.lastTen.begin());
    }
}

}  // namespace

HallState readHallState(const engine::SettingsStore& st, const HallLive& live) {
    HallState h;
    const int lang = st.getInt(keys::SaveIdioma);
    h.language =
        lang >= 0 && lang < kLanguageCount ? static_cast<Language>(lang) : Language::English;
    readSet(st, h);
    readLook(st, h);
    h.columnLetters = st.getInt(keys::SaveLetra) == 1 && h.set != HallSet::Letters &&
                      h.high <= 75 && h.look != HallLook::Custom;
    h.total = static_cast<int>(h.cells.size());
    if (!live.gameRunning || live.bowlCount <= 0) return h;
    readDraw(st, h);
    // The check on the total keeps an empty set from counting as over at 0 of 0.
    h.phase = h.total > 0 && h.count >= h.total ? HallPhase::Over : HallPhase::Playing;
    return h;
}

}  // namespace tombola::hall
