#include "engine/ui/widget.hpp"

#include "engine/core/object.hpp"

namespace tombola::engine {

bool Widget::drawn() const {
    if (!isActiveAndEnabled()) return false;
    for (const Object* o = &object(); o; o = o->parent())
        if (auto* layer = o->get<Layer>()) return layer->shown && layer->enabled();
    return true;
}

}  // namespace tombola::engine
