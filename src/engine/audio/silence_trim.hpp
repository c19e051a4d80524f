#pragma once

#include <vector>

namespace tombola::engine {

// Cuts the quiet lead-in and tail off a voice clip, so a clip's length is the time
// the word is heard: the calls pause a fixed time after a clip ends.
class SilenceTrim {
  public:
    // Samples at or below this magnitude count as silence (about -40 dBFS).
    static constexpr float kThreshold = 0.01f;
    // Kept on each side of the sound so onsets and decays are not clipped.
    static constexpr double kMarginSeconds = 0.01;

    // Returns the samples from kMarginSeconds before the first sound to
    // kMarginSeconds after the last; nothing when all is silence.
    static std::vector<float> apply(const std::vector<float>& samples, int sampleRate);
};

}  // namespace tombola::engine
