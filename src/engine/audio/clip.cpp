/*
 * Holds mono samples with their rate, from which the playing time is derived.
 */
#include "clip.hpp"

#include <cmath>

namespace tombola::engine {

Clip::Clip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)) {}

double Clip::length() const {
    // Avoids dividing by zero; such a clip lasts no time.
    if (sampleRate_ <= 0) return 0.0;
    return static_cast<double>(samples_.size()) / sampleRate_;
}

ClipPtr Clip::silent(std::string name, double seconds, int sampleRate) {
    // Half a second at 22050 Hz makes 11025 samples. A length or rate that is not positive makes
    // an empty clip.
    const double frames = seconds > 0.0 && sampleRate > 0 ? std::round(seconds * sampleRate) : 0.0;
    return std::make_shared<const Clip>(std::move(name), sampleRate,
                                        std::vector<float>(static_cast<std::size_t>(frames), 0.0f));
}

}  // namespace tombola::engine
