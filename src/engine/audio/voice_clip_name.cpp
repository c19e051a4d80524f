/*
 * Converts clip ids to names and back, with one language list and one value range per set.
 * format() picks the builder for the id's set. parse() splits at the first slash, checks the
 * language, then tries column letter, letter ball and number in that order. Only parse() checks
 * ranges; the builders join whatever they are given.
 */
#include "voice_clip_name.hpp"

#include <algorithm>
#include <charconv>

#include "letters.hpp"

namespace tombola::engine {

namespace {

constexpr std::string_view kLetterPrefix = "abc";

// Plain decimal without sign or leading zeros, as ball names are written.
std::optional<int> plainDecimal(std::string_view text) {
    // At most three digits, so the value cannot overflow. Refusing a leading zero leaves one
    // spelling per ball: "42" passes, while "042" and "0" do not.
    if (text.empty() || text.size() > 3 || text.front() < '1' || text.front() > '9')
        return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "4x" stops after the 4 and is refused.
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

bool VoiceClipName::isLanguage(std::string_view language) {
    return std::find(kLanguages.begin(), kLanguages.end(), language) != kLanguages.end();
}

int VoiceClipName::setSize(VoiceSet set) {
    switch (set) {
        case VoiceSet::Numbers:
            return kHighestNumber;
        case VoiceSet::ColumnLetters:
            return static_cast<int>(kColumnLetters.size());
        case VoiceSet::Letters:
            return Letters::kCount;
    }
    // Reached only by a value outside the enum.
    return 0;
}

std::string VoiceClipName::number(std::string_view language, int n) {
    return std::string(language) + "/" + std::to_string(n);
}

std::string VoiceClipName::column(std::string_view language, char letter) {
    return std::string(language) + "/" + letter;
}

std::string VoiceClipName::letter(std::string_view language, int ballName) {
    return std::string(language) + "/" + std::string(kLetterPrefix) + std::to_string(ballName);
}

std::string VoiceClipName::format(const VoiceClipId& id) {
    switch (id.set) {
        case VoiceSet::Numbers:
            return number(id.language, id.value);
        case VoiceSet::ColumnLetters:
            // The index is not checked here, so value must be 0..4.
            return column(id.language, kColumnLetters[static_cast<std::size_t>(id.value)]);
        case VoiceSet::Letters:
            return letter(id.language, id.value);
    }
    return {};
}

std::optional<VoiceClipId> VoiceClipName::parse(std::string_view name) {
    const std::size_t slash = name.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::string_view language = name.substr(0, slash);
    const std::string_view what = name.substr(slash + 1);
    if (!isLanguage(language)) return std::nullopt;

    VoiceClipId id{std::string(language), VoiceSet::Numbers, 0};
    if (what.size() == 1) {
        // "es/B" gives 0 and "es/O" gives 4. A lone digit is not found and falls through to the
        // number case.
        const std::size_t column = kColumnLetters.find(what.front());
        if (column != std::string_view::npos) {
            id.set = VoiceSet::ColumnLetters;
            id.value = static_cast<int>(column);
            return id;
        }
    }
    // "fr/abc5" leaves "5" to be read as the ball name. A bad ball such as "abc28" is refused at
    // once instead of being tried as a number.
    if (what.starts_with(kLetterPrefix)) {
        const auto ball = plainDecimal(what.substr(kLetterPrefix.size()));
        if (!ball || *ball > Letters::kCount) return std::nullopt;
        id.set = VoiceSet::Letters;
        id.value = *ball;
        return id;
    }
    const auto n = plainDecimal(what);
    if (!n || *n > kHighestNumber) return std::nullopt;
    id.value = *n;
    return id;
}

}  // namespace tombola::engine
