#include "engine/ui/widget.hpp"

#include "engine/core/object.hpp"

namespace tombola::engine {

bool Widget::drawn() const {
    if (!isActiveAndEnabled()) return false;
    // Every layer above must be shown, not just the nearest.
    for (const Object* o = &object(); o; o = o->parent())
        if (auto* layer = o->get<Layer>())
            if (!layer->shown || !layer->enabled()) return false;
    return true;
}

Rect Widget::screenRect() const {
    Rect r = rect;
    // Local x and y of the object and its parents move it too, so a button
    // shifted by the scene takes its labels along.
    for (const Object* o = &object(); o; o = o->parent()) {
        r.x += o->localPosition().x;
        r.y += o->localPosition().y;
        if (auto* layer = o->get<Layer>()) {
            r.x += layer->offsetX;
            r.y += layer->offsetY;
        }
    }
    return r;
}

}  // namespace tombola::engine
