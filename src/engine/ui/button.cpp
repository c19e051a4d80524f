#include "engine/ui/button.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"

namespace tombola::engine {

namespace {
void runAll(const std::vector<Button::Action>& actions) {
    // Copy: an action may change the button's bindings or load a scene.
    auto copy = actions;
    for (auto& a : copy)
        if (a) a();
}
}  // namespace

bool Button::press() {
    if (!acceptsPresses()) return false;
    engine().reportInput({"press", object().name()});
    runAll(onDown);
    runAll(onUp);
    runAll(onClick);
    return true;
}

bool Button::pressDown() {
    if (!acceptsPresses()) return false;
    held_ = true;
    engine().reportInput({"down", object().name()});
    runAll(onDown);
    return true;
}

bool Button::release() {
    // A release always ends a hold, even if the button was hidden meanwhile.
    if (!held_) return false;
    held_ = false;
    engine().reportInput({"up", object().name()});
    runAll(onUp);
    return true;
}

bool Button::click() {
    if (!acceptsPresses()) return false;
    engine().reportInput({"click", object().name()});
    runAll(onClick);
    return true;
}

}  // namespace tombola::engine
