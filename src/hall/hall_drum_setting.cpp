#include "hall/hall_drum_setting.hpp"

#include "core/keys.hpp"
#include "engine/core/object.hpp"

namespace tombola::hall {

bool drumShown(const engine::SettingsStore& store) {
    return store.getInt(keys::SaveBomboSala) != 1;
}

void setDrumShown(engine::SettingsStore& store, bool shown) {
    store.setInt(keys::SaveBomboSala, shown ? 0 : 1);
}

bool sceneHasDrum(const engine::Scene& scene) {
    // The drum's stand: the cage, the chute and the bowl hang from it.
    const engine::Object* root = scene.find(kDrumRoot);
    return root && root->activeInHierarchy();
}

bool drumWanted(const engine::SettingsStore& store, const engine::Scene* scene) {
    return scene && drumShown(store) && sceneHasDrum(*scene);
}

}  // namespace tombola::hall
