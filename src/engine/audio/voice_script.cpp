#include "voice_script.hpp"

#include "letters.hpp"

namespace tombola::engine {

namespace {

constexpr int kLetterN_Tilde = 14;  // Ñ
constexpr int kLetterY = 25;

// espeak-ng reads a lone letter as the letter's name in its language, which is
// what a caller says. The exceptions are where its reading is not the name a
// caller uses: English has no name for Ñ ("en tilde" otherwise), and Spanish
// reads a lone Y as the word "y" rather than the letter "ye".
std::string letterText(const std::string& language, int index) {
    if (language == "en" && index == kLetterN_Tilde) return "enn yay";
    if (language == "es" && index == kLetterY) return "ye";
    return std::string(Letters::display(index));
}

}  // namespace

VoiceScript::Line VoiceScript::lineFor(const VoiceClipId& id) {
    Line line{id.language, {}};
    switch (id.set) {
        case VoiceSet::Numbers:
            // Digits are spoken as the number in the voice's own language.
            line.text = std::to_string(id.value);
            break;
        case VoiceSet::ColumnLetters:
            line.text =
                std::string(1, VoiceClipName::kColumnLetters[static_cast<std::size_t>(id.value)]);
            break;
        case VoiceSet::Letters:
            line.text = letterText(id.language, id.value - 1);
            break;
    }
    return line;
}

}  // namespace tombola::engine
