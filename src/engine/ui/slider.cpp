/*
 * Holds a number within a range and passes on what is done to it: a changed value, a press or a
 * release is first reported to the engine as input, then handed to the bound functions.
 */
#include "engine/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"

namespace tombola::engine {

void Slider::setValueQuiet(float v) {
    if (!std::isfinite(v)) v = minValue;
    // std::clamp needs the lower bound first, so a range given as 10 to 0 is sorted here.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    value_ = std::clamp(v, lo, hi);
}

void Slider::setValue(float v) {
    float before = value_;
    setValueQuiet(v);
    if (value_ == before) return;
    engine().reportInput({"slide", object().name(), value_});
    // The loop runs over a copy, so a binding may add or remove bindings meanwhile.
    auto copy = onValueChanged;
    for (auto& f : copy)
        if (f) f(value_);
}

float Slider::normalized() const {
    float span = maxValue - minValue;
    return span != 0 ? (value_ - minValue) / span : 0.0f;
}

bool Slider::pressDown() {
    if (!acceptsPresses()) return false;
    held_ = true;
    engine().reportInput({"slide-down", object().name()});
    auto copy = onDown;
    for (auto& f : copy)
        if (f) f();
    return true;
}

bool Slider::release() {
    // Only the hold is checked, so a slider disabled during a drag still gets its release.
    if (!held_) return false;
    held_ = false;
    engine().reportInput({"slide-up", object().name()});
    auto copy = onRelease;
    for (auto& f : copy)
        if (f) f();
    return true;
}

}  // namespace tombola::engine
