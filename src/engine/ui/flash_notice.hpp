#pragma once
// A short line of text that comes up beside a control for a few seconds and
// goes again: the visible side of a refusal (a caller may have the sound
// off) or a prompt for the next step. It keeps time in real seconds, so a
// fast game speed does not cut it short. It shows and hides its layer (a
// backing and the text) or, without one, the text alone.

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/widget.hpp"

namespace tombola::engine {

class FlashNotice : public Component {
    TOMBOLA_COMPONENT(FlashNotice)
  public:
    static constexpr double kSeconds = 2.5;

    Ref<Text> text;
    Ref<Layer> layer;

    void Start() override;
    void Update() override;
    void describe(Reflection& r) override;

    // Shows `line` for `seconds` (0 or less: until hide()).
    void show(const std::string& line, double seconds = kSeconds);
    void hide();
    [[nodiscard]] bool showing() const;
    [[nodiscard]] std::string line() const;

  private:
    double left_ = 0;
    bool timed_ = false;
};

}  // namespace tombola::engine
