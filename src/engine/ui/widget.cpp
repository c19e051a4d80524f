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
    // The object's own local x and y move it too (scene data shifts buttons
    // this way to make room for a wider board).
    r.x += object().localPosition().x;
    r.y += object().localPosition().y;
    for (const Object* o = &object(); o; o = o->parent())
        if (auto* layer = o->get<Layer>()) {
            r.x += layer->offsetX;
            r.y += layer->offsetY;
        }
    return r;
}

}  // namespace tombola::engine
