#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tombola::engine {

// What a voice clip says.
enum class VoiceSet {
    Numbers,        // 1..100
    ColumnLetters,  // B I N G O
    Letters,        // the 27 letters of the letters game
};

struct VoiceClipId {
    std::string language;  // "en", "es", "pt", "fr"
    VoiceSet set = VoiceSet::Numbers;
    // Numbers: the number 1..100. ColumnLetters: 0..4 for B I N G O.
    // Letters: the letter ball's name 1..27, i.e. letter index + 1.
    int value = 0;

    friend bool operator==(const VoiceClipId&, const VoiceClipId&) = default;
};

// Clip names are "<lang>/<what>": "en/42", "es/B", "fr/abc5" (letters game ball
// named 5, letter index 4). They double as the voice pack's file names.
class VoiceClipName {
  public:
    static constexpr std::array<std::string_view, 4> kLanguages = {"en", "es", "pt", "fr"};
    static constexpr std::string_view kColumnLetters = "BINGO";
    static constexpr int kHighestNumber = 100;

    static std::string number(std::string_view language, int n);
    static std::string column(std::string_view language, char letter);
    static std::string letter(std::string_view language, int ballName);
    static std::string format(const VoiceClipId& id);

    // The clip a name stands for; nothing for a name no game uses.
    static std::optional<VoiceClipId> parse(std::string_view name);

    static bool isLanguage(std::string_view language);
    // How many clips a set holds (100, 5, 27).
    static int setSize(VoiceSet set);
};

}  // namespace tombola::engine
