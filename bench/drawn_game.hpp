#pragma once
// The game both window benchmarks draw: assembled as the app assembles it
// (the store in memory, the null sound device, the scenes' looks), seeded,
// with a hundred balls (a keypad range of 1 to 100) and fifty turns a spin,
// the game scene loaded.

#include <memory>

#include "app/game_root.hpp"
#include "core/keys.hpp"

namespace tombola::bench {

inline std::unique_ptr<app::GameRoot> drawnHundredBallGame() {
    app::GameRoot::Setup setup = app::GameRoot::Setup::forTest(42);
    setup.visuals = true;
    // Clips synthesised as they are first called, as these benchmarks have
    // always measured: the app's fixed set is made before its first frame
    // (a few hundred milliseconds) and would count in the start-up figure.
    setup.services.fixedVoices = false;
    auto root = std::make_unique<app::GameRoot>(std::move(setup));
    engine::SettingsStore& store = root->store();
    store.setInt(keys::SaveNumeroBolas, 0);
    store.setInt(keys::SaveBolaSelecMin, 1);
    store.setInt(keys::SaveBolaSelec, 100);
    store.setInt(keys::numeroVueltas, 50);
    root->engine().loadSceneNow("juego");
    return root;
}

}  // namespace tombola::bench
