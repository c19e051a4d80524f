#include "engine/ui/button.hpp"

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
    runAll(onDown);
    runAll(onUp);
    runAll(onClick);
    return true;
}

bool Button::pressDown() {
    if (!acceptsPresses()) return false;
    held_ = true;
    runAll(onDown);
    return true;
}

bool Button::release() {
    // A release always ends a hold, even if the button was hidden meanwhile.
    if (!held_) return false;
    held_ = false;
    runAll(onUp);
    return true;
}

bool Button::click() {
    if (!acceptsPresses()) return false;
    runAll(onClick);
    return true;
}

}  // namespace tombola::engine
