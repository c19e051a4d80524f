/*
 * Shows a line of text, counts down in unscaled time and hides it again; show() sets the countdown
 * that Update() runs.
 */
#include "engine/ui/flash_notice.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"

namespace tombola::engine {

// A notice shown before Start() ran stays up; otherwise the widgets begin hidden.
void FlashNotice::Start() {
    if (!showing()) hide();
}

void FlashNotice::Update() {
    if (!timed_ || left_ <= 0) return;
    left_ -= engine().unscaledDeltaTime();
    if (left_ <= 0) hide();
}

void FlashNotice::show(const std::string& line, double seconds) {
    if (text) {
        text->content = line;
        text->setEnabled(true);
    }
    if (layer) layer->shown = true;
    timed_ = seconds > 0;
    left_ = seconds;
}

// With a layer, only the layer is switched off. The text keeps its content either way, so line()
// goes through showing() to avoid returning an old line.
void FlashNotice::hide() {
    if (layer)
        layer->shown = false;
    else if (text)
        text->setEnabled(false);
    timed_ = false;
    left_ = 0;
}

bool FlashNotice::showing() const {
    if (!text || !text->enabled() || text->content.empty()) return false;
    return !layer || layer->shown;
}

std::string FlashNotice::line() const { return showing() ? text->content : std::string(); }

void FlashNotice::describe(Reflection& r) {
    r.readOnly("showing", [this] { return Value(showing()); });
    r.readOnly("line", [this] { return Value(line()); });
}

}  // namespace tombola::engine
