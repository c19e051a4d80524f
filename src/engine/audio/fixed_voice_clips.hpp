#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "clip.hpp"

namespace tombola::engine {

// Every clip the games call, in every language and set, made once per process in
// one fixed order (languages as VoiceClipName::kLanguages, then numbers, column
// letters and the letters game, each as VoiceBank::clipNames lists them).
//
// Why: espeak-ng carries its pitch flutter from one utterance into the next, so the
// same text comes out a few samples longer or shorter depending on what was said
// before it, and the length of a call decides the frame on which the next spin
// starts. Games that must come out the same from their seed in any process, on any
// thread and after any earlier game, take their clips from here. For that the
// first call must come before the process has synthesised anything else.
//
// Read-only once made, so threads share it.
class FixedVoiceClips {
  public:
    // Made on the first call (about a second of synthesis); later calls wait for it.
    static const FixedVoiceClips& instance();

    // The clip of a name such as "es/42"; null for a name no game uses or a clip
    // the synthesiser could not make.
    ClipPtr get(std::string_view name) const;
    std::size_t size() const { return clips_.size(); }

    FixedVoiceClips(const FixedVoiceClips&) = delete;
    FixedVoiceClips& operator=(const FixedVoiceClips&) = delete;

  private:
    FixedVoiceClips();

    std::unordered_map<std::string, ClipPtr> clips_;
};

}  // namespace tombola::engine
