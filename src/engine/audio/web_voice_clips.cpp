#include "web_voice_clips.hpp"

#include <SDL.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

// The decoder built into SDL_mixer (its Ogg Vorbis codec): only the
// declarations are taken here, the code is the one SDL_mixer links.
#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_STDIO
#include <stb/stb_vorbis.h>

namespace tombola::engine {

ClipPtr WebVoiceClips::load(const std::string& name, const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / (name + ".ogg");
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int channels = 0;
    int rate = 0;
    short* raw = nullptr;
    const int frames = bytes.empty() ? -1
                                     : stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()),
                                                                &channels, &rate, &raw);
    // SDL_mixer's copy allocates with SDL's allocator.
    std::unique_ptr<short, decltype(&SDL_free)> pcm(raw, &SDL_free);
    if (frames <= 0 || channels <= 0 || rate <= 0) return nullptr;
    // Mono: the first channel is the voice (the packer writes one).
    std::vector<float> samples(static_cast<size_t>(frames));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(raw[i * static_cast<size_t>(channels)]) / 32768.0f;
    return std::make_shared<const Clip>(name, rate, std::move(samples));
}

}  // namespace tombola::engine
