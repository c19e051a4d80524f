#pragma once

#include <filesystem>
#include <string>

#include "clip.hpp"

namespace tombola::engine {

// The browser build's voices: the clips the desktop synthesiser made at build
// time, packed as Ogg Vorbis under one folder with the clip names as paths
// (<folder>/en/42.ogg). Decoded on first use like a synthesised clip.
class WebVoiceClips {
  public:
    static constexpr const char* kFolder = "/voices";

    // The clip, or null when the file is missing or does not decode.
    static ClipPtr load(const std::string& name, const std::filesystem::path& folder = kFolder);
};

}  // namespace tombola::engine
