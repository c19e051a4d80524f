#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "clip.hpp"
#include "play_id.hpp"
#include "play_log.hpp"

namespace tombola::engine {

// The sound output the engine plays through. Timing is the same on every device:
// a play lasts its clip's length of real time, measured by the seconds handed to
// advance(), so headless runs and windowed runs agree on "is playing".
//
// A source (the scene object name) plays one clip at a time: playing again on a
// source that is still playing replaces that play. An empty source name is
// anonymous and never replaces anything.
//
// The public operations are fixed here; devices only supply what reaches the
// speakers through the protected hooks.
class AudioDevice {
  public:
    AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    virtual ~AudioDevice() = default;

    // Starts a play of clip at volume (clamped to 0..1). A null clip plays nothing
    // and returns an invalid id.
    PlayId play(ClipPtr clip, float volume, std::string source);
    void stop(PlayId id);
    bool isPlaying(PlayId id) const;
    void setVolume(PlayId id, float volume);

    // value is on the 1..10 volume scale and is kept as given; the output gain is
    // value / 10 clamped to 0..1.
    void setMasterVolume(float value);
    float masterVolume() const { return masterVolume_; }
    float masterGain() const { return masterGainFor(masterVolume_); }
    static float masterGainFor(float value);

    // Called once per frame with unscaled real seconds.
    void advance(double realSeconds);
    double realTime() const { return realTime_; }

    PlayLog& playLog() { return log_; }
    const PlayLog& playLog() const { return log_; }

    // Human-readable device kind, for the start-up log ("null", "sdl:pulseaudio", ...).
    virtual std::string describe() const = 0;

  protected:
    struct ActivePlay {
        ClipPtr clip;
        std::string source;
        float volume = 0.0f;
        double endTime = 0.0;
    };

    // Device hooks. Volumes handed over are final gains (play volume x master gain).
    virtual void outputStart(PlayId id, const ActivePlay& play, float gain) = 0;
    virtual void outputStop(PlayId id) = 0;
    // The play's length has passed; the device may release what it holds for it.
    virtual void outputFinished(PlayId id) = 0;
    virtual void outputGain(PlayId id, float gain) = 0;

  private:
    void end(std::map<std::uint64_t, ActivePlay>::iterator it, bool stopped);

    std::map<std::uint64_t, ActivePlay> active_;
    std::uint64_t nextId_ = 1;
    double realTime_ = 0.0;
    float masterVolume_ = 10.0f;
    PlayLog log_;
};

}  // namespace tombola::engine
