// tombola-voices: writes every voice clip the games call, as the app's own
// voice bank makes them, to OUT/<lang>/<what>.wav (16-bit mono). The web
// build packs these, compressed, in place of the synthesiser it cannot carry.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/audio/voice_bank.hpp"

namespace {

namespace fs = std::filesystem;

void put16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

void put32(std::ofstream& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

bool writeWav(const fs::path& file, const tombola::engine::Clip& clip) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const auto& samples = clip.samples();
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate());
    out.write("RIFF", 4);
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, rate);
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (float s : samples) {
        const long v = std::lround(std::fmax(-1.0f, std::fmin(1.0f, s)) * 32767.0f);
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tombola::engine;
    if (argc != 2) {
        std::fprintf(stderr, "usage: tombola-voices OUTDIR\n");
        return 2;
    }
    const fs::path outDir = argv[1];
    // No voice pack: the packed clips are the synthesised ones; a pack the
    // user has replaces them at run time as on the desktop.
    VoiceBank::Options options;
    options.packFolder = fs::path();
    VoiceBank bank(options);
    int written = 0;
    for (std::string_view lang : VoiceClipName::kLanguages) {
        std::error_code ec;
        fs::create_directories(outDir / std::string(lang), ec);
        if (ec) {
            std::fprintf(stderr, "tombola-voices: cannot create %s: %s\n",
                         (outDir / std::string(lang)).c_str(), ec.message().c_str());
            return 1;
        }
        for (VoiceSet set : {VoiceSet::Numbers, VoiceSet::ColumnLetters, VoiceSet::Letters}) {
            for (const std::string& name : VoiceBank::clipNames(lang, set)) {
                ClipPtr clip = bank.get(name);
                if (!clip) {
                    std::fprintf(stderr, "tombola-voices: no clip for %s\n", name.c_str());
                    return 1;
                }
                if (!writeWav(outDir / (name + ".wav"), *clip)) {
                    std::fprintf(stderr, "tombola-voices: cannot write %s.wav\n", name.c_str());
                    return 1;
                }
                ++written;
            }
        }
    }
    std::printf("tombola-voices: %d clips in %s\n", written, outDir.c_str());
    return 0;
}
