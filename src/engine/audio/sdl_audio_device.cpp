/*
 * Turns the plays handed down by AudioDevice into sound on SDL_mixer channels. Opening tries the
 * system driver, then the dummy one, and the format obtained is the one clips are converted to. A
 * start drops chunks of freed clips, fetches or converts the clip's own, takes a free channel and
 * records the play's id in channelOwner_. Stop, finish and gain changes look the channel up in
 * that table, so they do nothing for a play that never got one.
 */
#include "sdl_audio_device.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "alsa_error_mute.hpp"
#include "null_audio_device.hpp"

namespace tombola::engine {

namespace {

constexpr int kFirstChannels = 16;
constexpr int kChunkBytes = 1024;

// Opens the mixer on whatever audio driver SDL picks; on failure closes what it
// started and returns SDL's reason.
std::string tryOpen() {
    const AlsaErrorMute quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kChunkBytes) != 0) {
        // Copied before the shutdown below, because the text sits in SDL's own buffer and later
        // SDL calls may overwrite it.
        std::string why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return why;
    }
    return {};
}

int mixVolume(float gain) {
    // A gain of 0.5 gives 64 on the mixer's scale of 0 to 128; gains outside 0..1 are clamped
    // first.
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open(const AudioLog& log) {
    std::string why = tryOpen();
    if (!why.empty()) {
        // No sound card (CI, servers): keep running on the dummy driver, which
        // consumes audio in real time without output. Override so a stray
        // SDL_AUDIODRIVER cannot block the fallback too.
        log("audio: no sound device (" + why + "); using SDL's dummy audio driver");
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        why = tryOpen();
        // Reset whether or not the retry worked, so the override does not outlive this call.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!why.empty()) {
            log("audio: SDL dummy audio driver failed too (" + why + ")");
            return nullptr;
        }
    }
    // The mixer may open with values other than those requested, so the conversion in chunkFor()
    // relies on what it reports here.
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    const char* driver = SDL_GetCurrentAudioDriver();
    return std::unique_ptr<SdlAudioDevice>(
        new SdlAudioDevice(driver ? driver : "unknown", rate, format, channels));
}

SdlAudioDevice::SdlAudioDevice(std::string driver, int rate, unsigned short format, int channels)
    : driver_(std::move(driver)), rate_(rate), format_(format), outputChannels_(channels) {
    // Sized by the count the mixer returns, not the one requested, so that each index is a real
    // channel.
    channelOwner_.resize(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)));
}

SdlAudioDevice::~SdlAudioDevice() {
    // The order matters: channels must stop before the chunks they read are freed, and the chunks
    // go before the mixer closes.
    Mix_HaltChannel(-1);
    for (auto& [key, cached] : chunks_) Mix_FreeChunk(cached.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudioDevice::describe() const { return "sdl:" + driver_; }

// Expects a valid id. The default id marks an unowned channel, so passing it would match the first
// of those.
int SdlAudioDevice::channelOf(PlayId id) const {
    const auto it = std::find(channelOwner_.begin(), channelOwner_.end(), id);
    return it == channelOwner_.end() ? -1 : static_cast<int>(it - channelOwner_.begin());
}

// Returns the clip converted to the device's format, or null when conversion or allocation fails.
// The cache is keyed by the clip's address and holds only a weak reference, so it does not keep
// clips alive; the reference also shows whether the address still belongs to the clip that was
// converted.
Mix_Chunk* SdlAudioDevice::chunkFor(const ClipPtr& clip) {
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end() && !it->second.clip.expired()) return it->second.chunk;
    if (it != chunks_.end()) {  // a freed clip's address came back: rebuild
        Mix_FreeChunk(it->second.chunk);
        chunks_.erase(it);
    }

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip->sampleRate(), format_,
                          static_cast<Uint8>(outputChannels_), rate_) < 0)
        return nullptr;
    const std::size_t bytes = clip->samples().size() * sizeof(float);
    cvt.len = static_cast<int>(bytes);
    // SDL converts in place, so the buffer needs room for the largest intermediate size. For
    // example, 1000 mono float samples take 4000 bytes, and a len_mult of 4 makes the buffer
    // 16000.
    cvt.buf = static_cast<Uint8*>(SDL_malloc(bytes * static_cast<std::size_t>(cvt.len_mult)));
    if (!cvt.buf) return nullptr;
    std::memcpy(cvt.buf, clip->samples().data(), bytes);
    if (SDL_ConvertAudio(&cvt) != 0) {
        SDL_free(cvt.buf);
        return nullptr;
    }
    // Both the chunk and its buffer come from SDL_malloc because Mix_FreeChunk releases them with
    // SDL's matching free.
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (!chunk) {
        SDL_free(cvt.buf);
        return nullptr;
    }
    chunk->allocated = 1;  // Mix_FreeChunk then frees the buffer as well
    chunk->abuf = cvt.buf;
    chunk->alen = static_cast<Uint32>(cvt.len_cvt);
    chunk->volume = MIX_MAX_VOLUME;
    chunks_[clip.get()] = CachedChunk{clip, chunk};
    return chunk;
}

// Runs at each start, so converted audio of a released clip stays in memory no longer than until
// the next play begins.
void SdlAudioDevice::dropUnusedChunks() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        if (it->second.clip.expired()) {
            Mix_FreeChunk(it->second.chunk);  // the mixer halts any channel still on it
            it = chunks_.erase(it);
        } else {
            ++it;
        }
    }
}

// A channel is free only when it has no owner and the mixer has finished with it, since release()
// clears the owner while the tail may still sound. With 16 channels all busy, the mixer is asked
// for 32 and channel 16 is returned; the result is -1 if the count did not grow.
int SdlAudioDevice::freeChannel() {
    for (std::size_t ch = 0; ch < channelOwner_.size(); ++ch)
        if (!channelOwner_[ch].valid() && !Mix_Playing(static_cast<int>(ch)))
            return static_cast<int>(ch);
    const int first = static_cast<int>(channelOwner_.size());
    channelOwner_.resize(static_cast<std::size_t>(Mix_AllocateChannels(first * 2)));
    return first < static_cast<int>(channelOwner_.size()) ? first : -1;
}

void SdlAudioDevice::outputStart(PlayId id, const ActivePlay& play, float gain) {
    dropUnusedChunks();
    if (play.clip->empty()) return;
    Mix_Chunk* chunk = chunkFor(play.clip);
    const int ch = chunk ? freeChannel() : -1;
    if (ch < 0) return;  // the play still runs its course silently
    // Set before the play begins, so the first samples do not sound at the gain left by the
    // channel's previous play.
    Mix_Volume(ch, mixVolume(gain));
    // The owner is recorded only if the mixer accepted the chunk, so a failed start leaves the
    // channel available.
    if (Mix_PlayChannel(ch, chunk, 0) == ch) channelOwner_[static_cast<std::size_t>(ch)] = id;
}

void SdlAudioDevice::outputStop(PlayId id) {
    const int ch = channelOf(id);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    channelOwner_[static_cast<std::size_t>(ch)] = {};
}

void SdlAudioDevice::outputFinished(PlayId id) { release(id); }

void SdlAudioDevice::release(PlayId id) {
    // The mixer may still be draining the last samples; the channel becomes free
    // once Mix_Playing says so.
    const int ch = channelOf(id);
    if (ch >= 0) channelOwner_[static_cast<std::size_t>(ch)] = {};
}

void SdlAudioDevice::outputGain(PlayId id, float gain) {
    const int ch = channelOf(id);
    if (ch >= 0) Mix_Volume(ch, mixVolume(gain));
}

std::unique_ptr<AudioDevice> makeAudioDevice(bool headless, const AudioLog& log) {
    if (headless) return std::make_unique<NullAudioDevice>();
    if (auto sdl = SdlAudioDevice::open(log)) return sdl;
    log("audio: running without sound output");
    return std::make_unique<NullAudioDevice>();
}

}  // namespace tombola::engine
