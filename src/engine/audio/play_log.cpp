/*
 * Counts plays by scanning the whole log on each call and comparing names exactly, so the cost
 * grows with the plays since the last clear().
 */
#include "play_log.hpp"

#include <algorithm>

namespace tombola::engine {

std::size_t PlayLog::countForSource(std::string_view source) const {
    return static_cast<std::size_t>(std::count_if(
        records_.begin(), records_.end(), [&](const PlayRecord& r) { return r.source == source; }));
}

std::size_t PlayLog::countForClip(std::string_view clip) const {
    return static_cast<std::size_t>(std::count_if(
        records_.begin(), records_.end(), [&](const PlayRecord& r) { return r.clip == clip; }));
}

}  // namespace tombola::engine
