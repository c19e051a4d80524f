#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tombola::engine {

// A finished piece of sound held in memory: mono float samples in -1..1.
// Clips are immutable once built so they can be shared between the voice bank,
// the sound sources and the audio device without copying.
class Clip {
  public:
    Clip(std::string name, int sampleRate, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<float>& samples() const { return samples_; }
    bool empty() const { return samples_.empty(); }

    // Seconds of real time the clip lasts when played.
    double length() const;

    // A clip of silence of the given length; handy for sources that only need a
    // duration (and for tests of playback timing).
    static std::shared_ptr<const Clip> silent(std::string name, double seconds,
                                              int sampleRate = 22050);

  private:
    std::string name_;
    int sampleRate_;
    std::vector<float> samples_;
};

using ClipPtr = std::shared_ptr<const Clip>;

}  // namespace tombola::engine
