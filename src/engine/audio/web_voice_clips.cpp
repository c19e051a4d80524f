#include "web_voice_clips.hpp"

#include <SDL.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

// The decoder built into SDL_mixer (its Ogg Vorbis codec): only the
// declarations are taken here, the code is the one SDL_mixer links. That copy
// reads through SDL_RWops only, so the clip is handed over as one.
#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_SDL 1
#include <stb/stb_vorbis.h>

namespace tombola::engine {

ClipPtr WebVoiceClips::load(const std::string& name, const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / (name + ".ogg");
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    if (bytes.empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    int error = 0;
    stb_vorbis* v = rw ? stb_vorbis_open_rwops(rw, 1, &error, nullptr) : nullptr;
    if (!v) {
        if (rw) SDL_RWclose(rw);
        return nullptr;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    const int channels = info.channels;
    const int rate = static_cast<int>(info.sample_rate);
    std::vector<short> pcm;
    std::vector<short> block(4096 * static_cast<size_t>(channels > 0 ? channels : 1));
    for (;;) {
        const int got = stb_vorbis_get_samples_short_interleaved(v, channels, block.data(),
                                                                 static_cast<int>(block.size()));
        if (got <= 0) break;
        pcm.insert(pcm.end(), block.begin(), block.begin() + static_cast<long>(got) * channels);
    }
    stb_vorbis_close(v);  // closes the RWops too
    const int frames = channels > 0 ? static_cast<int>(pcm.size()) / channels : 0;
    if (frames <= 0 || rate <= 0) return nullptr;
    const short* raw = pcm.data();
    // Mono: the first channel is the voice (the packer writes one).
    std::vector<float> samples(static_cast<size_t>(frames));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(raw[i * static_cast<size_t>(channels)]) / 32768.0f;
    return std::make_shared<const Clip>(name, rate, std::move(samples));
}

}  // namespace tombola::engine
