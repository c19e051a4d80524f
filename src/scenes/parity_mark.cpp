/*
 * Compares the stored parity with the button's own at each update and picks the picture, so a
 * changed choice shows without any signal.
 */
#include "scenes/parity_mark.hpp"

#include "core/keys.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/store/settings_store.hpp"
#include "engine/ui/image.hpp"

namespace tombola::scenes {

using namespace engine;

void ParityMark::Update() {
    auto* img = object().get<Image>();
    if (!img) return;
    img->picture = engine().store().getInt(keys::SaveParImpar) == parity ? kOn : kOff;
}

}  // namespace tombola::scenes
