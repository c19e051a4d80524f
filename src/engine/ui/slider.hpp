#pragma once
// A slider: a value in its own range. Moving it runs the value-changed
// bindings; letting go runs the release bindings.

#include <functional>
#include <vector>

#include "engine/ui/widget.hpp"

namespace tombola::engine {

class Slider : public Widget {
    TOMBOLA_COMPONENT(Slider)
  public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool interactable = true;
    std::vector<std::function<void(float)>> onValueChanged;
    std::vector<std::function<void()>> onDown;
    std::vector<std::function<void()>> onRelease;

    [[nodiscard]] float value() const { return value_; }
    // Sets the value (clamped to the range) without running bindings.
    void setValueQuiet(float v);
    // Sets the value as a drag would: value-changed bindings run if it changed.
    void setValue(float v);
    // Fraction of the range, 0..1.
    [[nodiscard]] float normalized() const;
    bool pressDown();
    bool release();
    [[nodiscard]] bool acceptsPresses() const { return interactable && drawn(); }

  private:
    float value_ = 0.0f;
    bool held_ = false;
};

}  // namespace tombola::engine
