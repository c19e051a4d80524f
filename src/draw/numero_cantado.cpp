/*
 * Shows the latest called ball and the running count on a screen layer. Mostrar takes a ball
 * number, gets its wording from Etiqueta and reveals the layer; Update then keeps the count
 * current for as long as the layer is shown.
 */
#include "draw/numero_cantado.hpp"

#include "core/codes.hpp"
#include "core/keys.hpp"
#include "draw/cuenco.hpp"
#include "engine/audio/letters.hpp"
#include "engine/core/engine.hpp"
#include "engine/store/settings_store.hpp"
#include "voice/column_letter.hpp"

namespace tombola {

using namespace engine;

void NumeroCantado::Start() {
    // Start hides the layer and forgets the last ball, so a call shown before Start runs would be
    // lost.
    if (capa) capa->shown = false;
    last_ = 0;
    // A resumed game shows its last call again.
    const SettingsStore& st = engine().store();
    if (st.getInt(keys::SaveContinuar) == 1 && st.getInt(keys::ContinuaNumeroBolas) >= 1)
        Mostrar(st.getInt(keys::ContinuaUltima));
}

// The letters set is tested first, so there ball 1 becomes Letters::display(0) even with SaveLetra
// at 1.
std::string NumeroCantado::Etiqueta(int n) const {
    const SettingsStore& st = engine().store();
    if (st.getInt(keys::SaveNumeroBolas) == code(BallSet::Letters))
        return std::string(Letters::display(n - 1));  // ball n carries letter n - 1
    // The column letters are called only up to 75 balls.
    if (st.getInt(keys::SaveLetra) == 1 && st.getInt(keys::SaveBolaSelec) <= 75)
        return std::string(1, columnLetter(n)) + " " + std::to_string(n);
    return std::to_string(n);
}

void NumeroCantado::Mostrar(int n) {
    last_ = n;
    if (texCantado) texCantado->content = Etiqueta(n);
    if (capa) capa->shown = true;
    // Fills in the count at once; Update returns early on a hidden layer, so this has to follow
    // the line that shows it.
    Update();
}

void NumeroCantado::Update() {
    if (!texCuenta || !shown()) return;
    const std::string count = std::to_string(Cuenco::ballsCalled()) + " / " +
                              std::to_string(ballsInPlay(engine().store()));
    if (texCuenta->content != count) texCuenta->content = count;
}

void NumeroCantado::describe(Reflection& r) {
    r.readOnly("shown", [this] { return Value(shown()); });
    r.readOnly("cantado",
               [this] { return Value(texCantado ? texCantado->content : std::string()); });
    r.readOnly("cuenta", [this] { return Value(texCuenta ? texCuenta->content : std::string()); });
    r.readOnly("ultimo", [this] { return Value(last_); });
}

}  // namespace tombola
