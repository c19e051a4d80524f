#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "audio_log.hpp"
#include "clip.hpp"
#include "voice_clip_name.hpp"

namespace tombola::engine {

class FixedVoiceClips;

// The voice clips a game calls: numbers, column letters and the letters game, in
// English, Spanish, Portuguese and French. Each clip comes from the voice pack
// folder when the user put a recording there (<pack>/<lang>/<what>.wav, e.g.
// voices/en/42.wav), otherwise it is synthesised with espeak-ng. Clips are made on
// first use and kept; both kinds are trimmed of leading and trailing silence.
// Main thread only.
class VoiceBank {
  public:
    struct Options {
        // Voice pack folder; unset means defaultPackFolder(), empty means no pack.
        std::optional<std::filesystem::path> packFolder;
        AudioLog log;  // defaults to stderr
        // When set, clips that are not recorded come from this set instead of the
        // synthesiser, so they never depend on what it said before.
        const FixedVoiceClips* fixedClips = nullptr;
    };

    VoiceBank();
    explicit VoiceBank(Options options);

    // The clip for a name such as "en/42", "es/B" or "fr/abc5"; null for a name no
    // game uses, or when neither a recording nor the synthesiser can provide it.
    ClipPtr get(std::string_view name);

    // Makes every clip of a set ready, so that calls during play find them made.
    void prepare(std::string_view language, VoiceSet set);

    // Every clip name of a set, in order (numbers 1..100, B I N G O, abc1..abc27).
    static std::vector<std::string> clipNames(std::string_view language, VoiceSet set);

    // $XDG_DATA_HOME/tombola/voices, or ~/.local/share/tombola/voices; empty when
    // neither variable is set.
    static std::filesystem::path defaultPackFolder();
    const std::filesystem::path& packFolder() const { return packFolder_; }

  private:
    ClipPtr make(const std::string& name, const VoiceClipId& id);
    ClipPtr fromPack(const std::string& name, const VoiceClipId& id);
    ClipPtr synthesise(const std::string& name, const VoiceClipId& id);

    std::filesystem::path packFolder_;
    AudioLog log_;
    const FixedVoiceClips* fixedClips_;
    bool synthFailureLogged_ = false;
    std::unordered_map<std::string, ClipPtr> cache_;
};

}  // namespace tombola::engine
