/*
 * Keeps the list of active plays and its own clock, and tells the device hooks when to start, stop
 * or change gain. play() fixes each end time in advance, and advance() moves the clock and retires
 * plays that have reached theirs. Each removal goes through end(), so a play gets either
 * outputStop or outputFinished, never both.
 */
#include "audio_device.hpp"

#include <algorithm>
#include <cmath>

namespace tombola::engine {

namespace {

float clampUnit(float v) {
    // std::clamp would pass NaN through to the output.
    if (std::isnan(v)) return 0.0f;
    return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

// 5 gives 0.5; 10 and anything above give 1.
float AudioDevice::masterGainFor(float value) { return clampUnit(value / 10.0f); }

PlayId AudioDevice::play(ClipPtr clip, float volume, std::string source) {
    if (!clip) return {};

    if (!source.empty()) {
        auto same = std::find_if(active_.begin(), active_.end(),
                                 [&](const auto& entry) { return entry.second.source == source; });
        if (same != active_.end()) end(same, true);
    }

    // Ids only count up, so an old id cannot stop or alter a play that replaced it.
    const PlayId id{nextId_++};
    // A 2 second clip started at 10.0 ends at 12.0.
    ActivePlay entry{clip, source, clampUnit(volume), realTime_ + clip->length()};
    log_.add({source, clip->name(), entry.volume, masterVolume_, realTime_});
    auto [it, inserted] = active_.emplace(id.value, std::move(entry));
    (void)inserted;
    // Reads the stored entry, since the local one has been moved from.
    outputStart(id, it->second, it->second.volume * masterGain());
    return id;
}

void AudioDevice::stop(PlayId id) {
    auto it = active_.find(id.value);
    if (it != active_.end()) end(it, true);
}

bool AudioDevice::isPlaying(PlayId id) const {
    auto it = active_.find(id.value);
    return it != active_.end() && realTime_ < it->second.endTime;
}

void AudioDevice::setVolume(PlayId id, float volume) {
    auto it = active_.find(id.value);
    if (it == active_.end()) return;
    it->second.volume = clampUnit(volume);
    outputGain(id, it->second.volume * masterGain());
}

void AudioDevice::setMasterVolume(float value) {
    masterVolume_ = value;
    const float gain = masterGain();
    for (const auto& [id, entry] : active_) outputGain(PlayId{id}, entry.volume * gain);
}

void AudioDevice::advance(double realSeconds) {
    if (realSeconds > 0.0) realTime_ += realSeconds;
    for (auto it = active_.begin(); it != active_.end();) {
        // Taken first because end() erases the current element.
        auto next = std::next(it);
        if (realTime_ >= it->second.endTime) end(it, false);
        it = next;
    }
}

void AudioDevice::end(std::map<std::uint64_t, ActivePlay>::iterator it, bool stopped) {
    // Copied before the erase, which invalidates the iterator.
    const PlayId id{it->first};
    active_.erase(it);
    if (stopped)
        outputStop(id);
    else
        outputFinished(id);
}

}  // namespace tombola::engine
