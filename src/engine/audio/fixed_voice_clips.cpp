/*
 * Fills one process-wide map by asking a temporary VoiceBank for each known name, then answers
 * lookups from it.
 */
#include "fixed_voice_clips.hpp"

#include <filesystem>

#include "voice_bank.hpp"

namespace tombola::engine {

const FixedVoiceClips& FixedVoiceClips::instance() {
    static const FixedVoiceClips clips;
    return clips;
}

// The bank's fixedClips option stays null, so it synthesises instead of calling back into
// instance() while that is still being built.
FixedVoiceClips::FixedVoiceClips() {
    // No voice pack: these are the synthesised clips, as a bank without one makes them.
    VoiceBank bank(VoiceBank::Options{.packFolder = std::filesystem::path(), .log = {}});
    // Failed clips are not stored, so get() finds no entry for them.
    for (std::string_view language : VoiceClipName::kLanguages)
        for (VoiceSet set : {VoiceSet::Numbers, VoiceSet::ColumnLetters, VoiceSet::Letters})
            for (const std::string& name : VoiceBank::clipNames(language, set))
                if (ClipPtr clip = bank.get(name)) clips_.emplace(name, std::move(clip));
}

ClipPtr FixedVoiceClips::get(std::string_view name) const {
    const auto it = clips_.find(std::string(name));
    return it == clips_.end() ? nullptr : it->second;
}

}  // namespace tombola::engine
