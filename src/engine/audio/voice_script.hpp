#pragma once

#include <string>

#include "voice_clip_name.hpp"

namespace tombola::engine {

// What the synthesiser is asked to say for each clip, and with which voice.
class VoiceScript {
  public:
    struct Line {
        std::string voice;  // espeak-ng voice name
        std::string text;   // UTF-8
    };

    static Line lineFor(const VoiceClipId& id);
};

}  // namespace tombola::engine
