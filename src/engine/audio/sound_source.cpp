/*
 * Keeps the id of one current play on the engine's device and uses it to stop, query or adjust
 * that play. play() replaces the current one, and Update() starts the clip again once it has ended
 * while looping_ is set.
 */
#include "engine/audio/sound_source.hpp"

#include "engine/audio/audio_device.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"

namespace tombola::engine {

void SoundSource::play() {
    AudioDevice* dev = engine().audio();
    if (!dev || !clip) return;
    if (current_.valid()) dev->stop(current_);
    current_ = dev->play(clip, volume_, object().name());
    // Copied here, so changing loop during a play has no effect until the next play().
    looping_ = loop;
}

void SoundSource::stop() {
    // Cleared ahead of the device check, so Update() cannot restart a stopped source.
    looping_ = false;
    AudioDevice* dev = engine().audio();
    if (dev && current_.valid()) dev->stop(current_);
    current_ = {};
}

bool SoundSource::isPlaying() const {
    AudioDevice* dev = engine().audio();
    return dev && current_.valid() && dev->isPlaying(current_);
}

void SoundSource::setVolume(float v) {
    volume_ = v;
    AudioDevice* dev = engine().audio();
    if (dev && current_.valid()) dev->setVolume(current_, v);
}

void SoundSource::Update() {
    if (looping_ && !isPlaying()) {
        AudioDevice* dev = engine().audio();
        if (dev && clip) current_ = dev->play(clip, volume_, object().name());
    }
}

}  // namespace tombola::engine
