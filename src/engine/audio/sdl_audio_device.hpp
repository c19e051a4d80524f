#pragma once

#include <map>
#include <memory>
#include <vector>

#include "audio_device.hpp"
#include "audio_log.hpp"

struct Mix_Chunk;

namespace tombola::engine {

// Sound through SDL_mixer. Each playing source gets its own mixer channel (more
// are allocated when all are busy); a play's channel volume is its own volume
// times the master gain. Timing, ids and the play log come from AudioDevice, so
// this device and the null one agree on what is playing.
class SdlAudioDevice final : public AudioDevice {
  public:
    // Opens the system's sound device, or SDL's "dummy" driver (one log line) when
    // none opens. Null only if even that fails; see makeAudioDevice().
    static std::unique_ptr<SdlAudioDevice> open(const AudioLog& log);

    ~SdlAudioDevice() override;

    std::string describe() const override;
    int channelCount() const { return static_cast<int>(channelOwner_.size()); }
    // The mixer channel a play is on, or -1.
    int channelOf(PlayId id) const;

  protected:
    void outputStart(PlayId id, const ActivePlay& play, float gain) override;
    void outputStop(PlayId id) override;
    void outputFinished(PlayId id) override;
    void outputGain(PlayId id, float gain) override;

  private:
    struct CachedChunk {
        std::weak_ptr<const Clip> clip;
        Mix_Chunk* chunk = nullptr;
    };

    SdlAudioDevice(std::string driver, int rate, unsigned short format, int channels);

    Mix_Chunk* chunkFor(const ClipPtr& clip);
    void dropUnusedChunks();
    int freeChannel();
    void release(PlayId id);

    std::string driver_;
    int rate_;
    unsigned short format_;
    int outputChannels_;
    std::vector<PlayId> channelOwner_;  // indexed by mixer channel
    std::map<const Clip*, CachedChunk> chunks_;
};

// The device the app runs on: the null device when headless, otherwise SDL_mixer,
// falling back to the null device (logged) if SDL cannot start at all. Never null.
std::unique_ptr<AudioDevice> makeAudioDevice(bool headless, const AudioLog& log);

}  // namespace tombola::engine
