/*
 * Finds the first and last samples above the threshold, widens that span by a margin clamped to
 * the buffer's ends, and returns a copy.
 */
#include "silence_trim.hpp"

#include <algorithm>
#include <cmath>

namespace tombola::engine {

std::vector<float> SilenceTrim::apply(const std::vector<float>& samples, int sampleRate) {
    const auto loud = [](float s) { return std::fabs(s) > kThreshold; };
    const auto first = std::find_if(samples.begin(), samples.end(), loud);
    if (first == samples.end()) return {};
    const auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();  // one past

    // At 22050 Hz this is 220 samples, the fraction being dropped; a zero or negative rate gives
    // no margin.
    const auto margin = static_cast<std::ptrdiff_t>(std::max(0, sampleRate) * kMarginSeconds);
    const auto begin =
        samples.begin() + std::max<std::ptrdiff_t>(0, (first - samples.begin()) - margin);
    const auto end = last + std::min<std::ptrdiff_t>(margin, samples.end() - last);
    return {begin, end};
}

}  // namespace tombola::engine
