/*
 * Maps keys to action names with a fixed switch, then action names to button names with the
 * scene's own table; both answer empty when there is nothing to press.
 */
#include "engine/input/key_bindings.hpp"

namespace tombola::engine {

std::string_view KeyBindings::actionOf(Key key) {
    switch (key) {
        case Key::Space:
        case Key::Enter:
        case Key::PageDown:
        case Key::Right:
            return "spin";  // a presenter clicker's "next" sends one of these
        case Key::A:
            return "auto";
        case Key::M:
            return "mute";
        case Key::R:
            return "readback";
        case Key::Escape:
            return "back";
        case Key::F11:
            return "";
    }
    return "";
}

std::string KeyBindings::buttonFor(std::string_view action) const {
    // The map's transparent comparator lets a string_view search it without building a string.
    auto it = buttons_.find(action);
    return it != buttons_.end() ? it->second : std::string();
}

}  // namespace tombola::engine
