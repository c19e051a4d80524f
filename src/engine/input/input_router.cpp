#include "engine/input/input_router.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/input/widget_stack.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"

namespace tombola::engine {

void InputRouter::track(float x, float y, bool held) {
    x_ = x;
    y_ = y;
    engine_->setPointer({x, y, held});
}

void InputRouter::slide(Slider& s, float x) {
    const Rect r = s.screenRect();
    float left = r.x - r.w * 0.5f;
    float t = r.w > 0 ? std::clamp((x - left) / r.w, 0.0f, 1.0f) : 0.0f;
    s.setValue(s.minValue + t * (s.maxValue - s.minValue));
}

void InputRouter::pointerDown(float x, float y, int64_t pointer) {
    if (active_) return;
    Scene* scene = engine_->scene();
    if (!scene) return;
    active_ = true;
    pointer_ = pointer;
    track(x, y, true);
    Widget* w = WidgetStack::hit(*scene, x, y);
    if (auto* b = dynamic_cast<Button*>(w)) {
        const bool sameTouch = engine_->realTime() - clickTime_ < kDoubleClickSeconds &&
                               std::hypot(x - clickX_, y - clickY_) <= kDoubleClickReach;
        // The second half of a double click on what the first one opened.
        if (sameTouch && b != clicked_) return;
        // A button that takes no presses still covers what lies behind it.
        if (b->pressDown()) button_ = b;
        return;
    }
    if (auto* s = dynamic_cast<Slider*>(w)) {
        if (s->pressDown()) {
            slider_ = s;
            slide(*s, x);
        }
        return;
    }
    scene->touch(x, y);
}

void InputRouter::pointerMove(float x, float y, int64_t pointer) {
    if (active_ && pointer != pointer_) return;
    track(x, y, active_);
    if (Slider* s = slider_.get()) slide(*s, x);
}

void InputRouter::pointerUp(float x, float y, int64_t pointer) {
    if (!active_ || pointer != pointer_) return;
    active_ = false;
    track(x, y, false);
    if (Slider* s = slider_.get()) {
        slide(*s, x);
        s->release();
    }
    slider_.reset();
    Ref<Button> held = button_;
    button_.reset();
    if (!held) return;
    held->release();
    // Clicked only if the touch lifts over the button and it is still there
    // to be seen; sliding off cancels, as on a phone.
    if (Button* b = held.get(); b && b->drawn() && b->screenRect().contains(x, y)) {
        clickTime_ = engine_->realTime();
        clickX_ = x;
        clickY_ = y;
        clicked_ = b;
        b->click();
    }
}

bool InputRouter::keyPress(Key key) {
    Scene* scene = engine_->scene();
    std::string_view action = KeyBindings::actionOf(key);
    if (!scene || action.empty()) return false;
    auto* bindings = scene->findComponent<KeyBindings>();
    std::string name = bindings ? bindings->buttonFor(action) : std::string();
    if (name.empty()) {
        if (key == Key::Escape && engine_->backButtonQuits()) {
            engine_->requestQuit();
            return true;
        }
        return false;
    }
    Object* obj = scene->find(name);
    Button* b = obj ? obj->get<Button>() : nullptr;
    // Only a button a touch could reach: shown, on a shown layer, taking presses.
    if (!b || !b->drawn()) return false;
    return b->press();
}

}  // namespace tombola::engine
