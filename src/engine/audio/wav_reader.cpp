/*
 * Turns the bytes of a WAV file into mono float samples at the file's own rate. readFile fetches
 * the bytes under the size limit and passes them to decode, which lets SDL parse them, checks
 * rate, channels and length, converts to 32-bit float and averages the channels. Refusals go
 * through fail, which starts from a fresh Result, so a refused clip carries no samples.
 */
#include "wav_reader.hpp"

#include <SDL.h>

#include <climits>
#include <cstring>
#include <memory>
#include <new>

#include "engine/core/bounded_file.hpp"

namespace tombola::engine {

namespace {

WavReader::Result fail(std::string why) {
    WavReader::Result r;
    r.error = std::move(why);
    return r;
}

struct SdlFree {
    void operator()(Uint8* p) const { SDL_FreeWAV(p); }
};

}  // namespace

WavReader::Result WavReader::decode(std::span<const std::byte> bytes) {
    if (bytes.empty()) return fail("an empty file");
    // The INT_MAX test keeps the cast to int below in range even if kMaxFileBytes is raised.
    if (bytes.size() > kMaxFileBytes || bytes.size() > static_cast<std::size_t>(INT_MAX))
        return fail("too large");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return fail(SDL_GetError());
    SDL_AudioSpec spec{};
    Uint8* raw = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close rw whether or not loading succeeds, so it must not be closed here.
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &raw, &length)) {
        std::string why = SDL_GetError();
        return fail(why.empty() ? "not a WAV file SDL can read" : why);
    }
    std::unique_ptr<Uint8, SdlFree> pcm(raw);

    if (spec.freq < kMinRate || spec.freq > kMaxRate)
        return fail("a sample rate of " + std::to_string(spec.freq) + " Hz (" +
                    std::to_string(kMinRate) + " to " + std::to_string(kMaxRate) + " is read)");
    if (spec.channels == 0) return fail("no channels");
    // One sample for each channel: 16-bit stereo gives 16 / 8 * 2 = 4 bytes.
    const std::size_t frameBytes =
        static_cast<std::size_t>(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    if (frameBytes == 0) return fail("an unknown sample format");
    // Rounds down, so an incomplete last frame is dropped: 10 bytes of 4-byte frames give 2
    // frames.
    const std::size_t frames = length / frameBytes;
    if (frames == 0) return fail("no samples");
    const double seconds = static_cast<double>(frames) / spec.freq;
    if (seconds > kMaxSeconds)
        return fail(std::to_string(static_cast<long>(seconds)) +
                    " s long (a called clip lasts at most " +
                    std::to_string(static_cast<int>(kMaxSeconds)) + " s)");

    // To 32-bit float at the same rate and channel count; the mix to mono is below.
    SDL_AudioCVT cvt;
    const int built = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS,
                                        spec.channels, spec.freq);
    if (built < 0) return fail(SDL_GetError());
    const std::size_t usable = frames * frameBytes;
    std::vector<Uint8> work;
    try {
        // SDL converts in place and may need len_mult times the input size while it works.
        work.resize(usable * static_cast<std::size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1));
    } catch (const std::bad_alloc&) {
        return fail("not enough memory to read it");
    }
    std::memcpy(work.data(), pcm.get(), usable);
    // The copy is all that is needed now; freeing SDL's buffer early lowers the peak memory.
    pcm.reset();
    // When built is 0 the data is already native float, and this count stands.
    std::size_t floats = usable / sizeof(float);
    if (built > 0) {
        cvt.buf = work.data();
        cvt.len = static_cast<int>(usable);
        if (SDL_ConvertAudio(&cvt) != 0) return fail(SDL_GetError());
        floats = static_cast<std::size_t>(cvt.len_cvt) / sizeof(float);
    }
    const std::size_t channels = spec.channels;
    const std::size_t outFrames = floats / channels;
    if (outFrames == 0) return fail("no samples");

    Result result;
    result.sampleRate = spec.freq;
    result.samples.resize(outFrames);
    const auto* in = reinterpret_cast<const float*>(work.data());
    for (std::size_t f = 0; f < outFrames; ++f) {
        float sum = 0.0f;
        for (std::size_t c = 0; c < channels; ++c) sum += in[f * channels + c];
        // The mean, unlike the sum, never exceeds the loudest channel: 0.8 and 0.4 give 0.6.
        result.samples[f] = sum / static_cast<float>(channels);
    }
    return result;
}

WavReader::Result WavReader::readFile(const std::filesystem::path& path) {
    BoundedFile::Result file = BoundedFile::read(path, kMaxFileBytes);
    if (!file.ok()) return fail(file.error);
    return decode(std::as_bytes(std::span(file.bytes.data(), file.bytes.size())));
}

}  // namespace tombola::engine
