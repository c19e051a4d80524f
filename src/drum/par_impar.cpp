/*
 * Brings balls and board cells into line with the stored range and parity. Bombo::IniciarNormal
 * picks the routine: Bola75_90 for a whole set, DestruirParImpar for parity alone,
 * TecladoRangosNormal for a range, RangosParImpar for both. They tally the numbers in play in
 * cuentaBolas; the range routines store it as BolasRango and DestruirParImpar as BolasParImpar.
 * The drum must have its ball set before they run, since ballSet asks the drum for it.
 */
#include "drum/par_impar.hpp"

#include <string>

#include "core/codes.hpp"
#include "core/keys.hpp"
#include "drum/bombo.hpp"
#include "engine/core/engine.hpp"
#include "engine/store/settings_store.hpp"

namespace tombola {

using namespace engine;

void ParImpar::takeReferences() {
    if (auto* drum = object().get<Bombo>()) tableroBolas = drum->board();
    cuentaBolas = 0;
}

void ParImpar::Awake() { takeReferences(); }

void ParImpar::Start() {
    // The drum may already have run a routine from its own start-up; the
    // count it left stands.
    if (auto* drum = object().get<Bombo>()) tableroBolas = drum->board();
}

Object* ParImpar::ballSet() const {
    auto* drum = object().get<Bombo>();
    return drum ? drum->ballSet() : nullptr;
}

Object* ParImpar::ball(Object* set, int n) const {
    return set ? set->findChild(std::to_string(n)) : nullptr;
}

// The 0 is put before any number: 7 is "07" and 100 is "0100". Balls carry the bare number.
Object* ParImpar::cell(int n) const { return tableroBolas->findChild("0" + std::to_string(n)); }

void ParImpar::uncover(int n) {
    if (Object* c = cell(n))
        if (Object* cover = c->child(0)) scene().destroy(*cover);
}

int ParImpar::setSize(Object* set) const { return set ? static_cast<int>(set->childCount()) : 0; }

void ParImpar::Bola75_90(const std::string& /*bola*/) {
    SettingsStore& st = engine().store();
    // Zeroes both counts before the parity test, so numbers left by an earlier game do not stand
    // for this one.
    st.batch([](SettingsStore::Batch& b) {
        b.setInt(keys::BolasRango, 0);
        b.setInt(keys::BolasParImpar, 0);
    });
    cuentaBolas = 0;
    const int p = st.getInt(keys::SaveParImpar);
    const int top = st.getInt(keys::SaveBolaSelec);
    if (p != code(Parity::All)) return;
    const int cells = static_cast<int>(tableroBolas->childCount());
    for (int n = 0; n < cells; ++n) {
        if (n >= 1 && n <= top) {
            uncover(n);
            ++cuentaBolas;
        }
        // With a maximum of 75, cells 76 to 90 keep their covers, while those from 91 lose theirs;
        // IniciarNormal has already hidden that row.
        if (top <= 99 && n >= 91) uncover(n);
    }
}

void ParImpar::TecladoRangosNormal() {
    SettingsStore& st = engine().store();
    cuentaBolas = 0;
    st.setInt(keys::BolasParImpar, 0);
    const int lo = st.getInt(keys::SaveBolaSelecMin);
    const int hi = st.getInt(keys::SaveBolaSelec);
    Object* set = ballSet();
    // Measured before any ball is destroyed, so the limit stays the same through the loop.
    const int size = setSize(set);
    for (int n = 1; n <= 100; ++n) {
        // For 10 to 20 in a set of 75, balls 1 to 9 and 21 to 75 go, and 11 is stored as the
        // count.
        if (n < lo || (n > hi && n <= size))
            if (Object* b = ball(set, n)) scene().destroy(*b);
        if (n >= lo && n <= hi) {
            uncover(n);
            ++cuentaBolas;
        }
        if (hi <= 99 && n >= 91) uncover(n);
    }
    st.setInt(keys::BolasRango, cuentaBolas);
}

void ParImpar::RangosParImpar() {
    SettingsStore& st = engine().store();
    cuentaBolas = 0;
    st.setInt(keys::BolasParImpar, 0);
    const int lo = st.getInt(keys::SaveBolaSelecMin);
    const int hi = st.getInt(keys::SaveBolaSelec);
    const bool keepEven = st.getInt(keys::SaveParImpar) == code(Parity::Even);
    Object* set = ballSet();
    const int size = setSize(set);
    for (int n = 1; n <= 100; ++n) {
        if (n < lo || (n > hi && n <= size))
            if (Object* b = ball(set, n)) scene().destroy(*b);
        if (n >= lo && n <= hi) {
            // For 10 to 20, even keeps 6 numbers and odd keeps 5. Any parity other than Even is
            // treated as odd, so a game with all numbers must not come here.
            if ((n % 2 == 0) == keepEven) {
                uncover(n);
                ++cuentaBolas;
            } else if (Object* b = ball(set, n)) {
                scene().destroy(*b);
            }
        }
        if (hi <= 99 && n >= 91) uncover(n);
    }
    st.setInt(keys::BolasRango, cuentaBolas);
}

// The argument is not used; the limit comes from the stored maximum. The tally adds to cuentaBolas
// without resetting it, so it must stand at 0 beforehand, as Awake leaves it.
Task ParImpar::DestruirParImpar(int /*n*/) {
    SettingsStore& st = engine().store();
    const int top = st.getInt(keys::SaveBolaSelec);
    const int p = st.getInt(keys::SaveParImpar);
    Ref<Object> set = ballSet();
    co_await wait(0.1);
    for (int n = 0; n <= 100; ++n) {
        if (n > 90) uncover(n);
        if (n >= 1 && n <= top) {
            const bool even = n % 2 == 0;
            // With a maximum of 75, p = 2 keeps the 38 odd numbers and p = 1 the 37 even ones.
            // Another value neither keeps nor drops a ball.
            const bool keep = (p == 2 && !even) || (p == 1 && even);
            const bool drop = (p == 2 && even) || (p == 1 && !even);
            if (keep) {
                uncover(n);
                ++cuentaBolas;
            } else if (drop) {
                if (Object* b = ball(set.get(), n)) scene().destroy(*b);
            }
        }
    }
    st.setInt(keys::BolasParImpar, cuentaBolas);
}

void ParImpar::DestruirBolas(int n) { startSequence("DestruirParImpar", DestruirParImpar(n)); }

void ParImpar::Rangos() {
    // One pass over the range and parity without storing any count.
    SettingsStore& st = engine().store();
    const int lo = st.getInt(keys::SaveBolaSelecMin);
    const int hi = st.getInt(keys::SaveBolaSelec);
    const int p = st.getInt(keys::SaveParImpar);
    Object* set = ballSet();
    cuentaBolas = 0;
    for (int n = 1; n <= 100; ++n) {
        const bool inRange = n >= lo && n <= hi;
        // Here 0 lets every number pass, 1 the even ones, and any other value the odd ones.
        const bool parityOk = p == 0 || ((n % 2 == 0) == (p == 1));
        if (inRange && parityOk) {
            uncover(n);
            ++cuentaBolas;
        } else if (Object* b = ball(set, n)) {
            scene().destroy(*b);
        }
    }
}

void ParImpar::describe(Reflection& r) {
    r.field("cuentaBolas", cuentaBolas);
    r.op("TecladoRangosNormal", [this] { TecladoRangosNormal(); });
    r.op("RangosParImpar", [this] { RangosParImpar(); });
    r.op("Rangos", [this] { Rangos(); });
    // A call without arguments passes 0, which changes nothing because the sequence ignores the
    // number.
    r.opArgs("DestruirBolas",
             [this](const Args& a) { DestruirBolas(a.empty() ? 0 : a[0].asInt()); });
}

void ParImpar::requiredReferences(Requirements& r) const { r.need("tableroBolas", tableroBolas); }

}  // namespace tombola
