#include "game/stored_draw.hpp"

#include "core/keys.hpp"

namespace tombola {

void StoredDraw::clear(engine::SettingsStore::Batch& b) {
    for (int n = 0; n <= 100; ++n) b.setInt(keys::ContinuaNumero(n), 0);
    b.setInt(keys::ContinuaUltima, 0);
    b.setInt(keys::ContinuaNumeroBolas, 0);
    b.setInt(keys::SaveBtnContinua, 0);
    b.setInt(keys::diezCount, 0);
    for (int k = 0; k < 10; ++k) b.setInt(keys::GuardaNumeDiez(k), 0);
    // The game choice kept with the draw goes with it.
    b.setInt(keys::ContinuaJuegoSelec, 0);
}

}  // namespace tombola
