#pragma once
// A sound source on a scene object: a clip, a volume, play and stop. Plays go
// to the engine's audio device under the object's name, so the play log tells
// which object sounded.

#include "engine/audio/clip.hpp"
#include "engine/audio/play_id.hpp"
#include "engine/core/component.hpp"

namespace tombola::engine {

class SoundSource : public Component {
    TOMBOLA_COMPONENT(SoundSource)
  public:
    explicit SoundSource(ClipPtr c = nullptr, float v = 1.0f) : clip(std::move(c)), volume_(v) {}

    ClipPtr clip;
    bool loop = false;  // played again whenever it ends, until stopped

    void play();
    void stop();
    [[nodiscard]] bool isPlaying() const;
    [[nodiscard]] double clipLength() const { return clip ? clip->length() : 0.0; }
    [[nodiscard]] float volume() const { return volume_; }
    void setVolume(float v);

    void Update() override;
    void OnDestroy() override { stop(); }

  private:
    float volume_;
    PlayId current_{};
    bool looping_ = false;
};

}  // namespace tombola::engine
