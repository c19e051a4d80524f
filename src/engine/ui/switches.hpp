#pragma once
// Switches for the parts a component refers to, each a no-op when the part
// is not there (an optional reference left empty, or a part destroyed).

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"

namespace tombola::engine {

// Shows or hides the object with its children.
inline void show(const Ref<Object>& o, bool on) {
    if (o) o->setActive(on);
}

// Lets the object's button take presses, or not.
inline void setInteractable(const Ref<Object>& o, bool on) {
    if (!o) return;
    if (auto* b = o->get<Button>()) b->interactable = on;
}

// Tints the object's image.
inline void tint(const Ref<Object>& o, Color c) {
    if (!o) return;
    if (auto* img = o->get<Image>()) img->color = c;
}

}  // namespace tombola::engine
