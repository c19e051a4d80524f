#include "game/stored_draw.hpp"

#include "core/codes.hpp"
#include "core/keys.hpp"

namespace tombola {

void eraseStoredDraw(engine::SettingsStore::Batch& b) {
    for (int n = 0; n <= kMaxBall; ++n) b.setInt(keys::ContinuaNumero(n), 0);
    for (int k = 0; k < kLastTenSlots; ++k) b.setInt(keys::GuardaNumeDiez(k), 0);
    b.setInt(keys::diezCount, 0);
    b.setInt(keys::ContinuaUltima, 0);
    b.setInt(keys::ContinuaNumeroBolas, 0);
    b.setInt(keys::SaveBtnContinua, 0);
    b.setInt(keys::ContinuaJuegoSelec, 0);
}

}  // namespace tombola
