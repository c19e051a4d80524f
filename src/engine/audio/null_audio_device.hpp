#pragma once

#include "audio_device.hpp"

namespace tombola::engine {

// Plays nothing but keeps every play's real-time state, so headless runs and
// tests see the same "is playing" and play log as a real device would give.
class NullAudioDevice final : public AudioDevice {
  public:
    std::string describe() const override { return "null"; }

  protected:
    void outputStart(PlayId, const ActivePlay&, float) override {}
    void outputStop(PlayId) override {}
    void outputFinished(PlayId) override {}
    void outputGain(PlayId, float) override {}
};

}  // namespace tombola::engine
