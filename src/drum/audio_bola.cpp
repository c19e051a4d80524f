/*
 * Plays this object's sound when it hits something other than a ball, provided sound is on and the
 * drum that Awake looked up reports its stops up.
 */
#include "drum/audio_bola.hpp"

#include "core/codes.hpp"
#include "core/keys.hpp"
#include "drum/bombo.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/core/engine.hpp"
#include "engine/store/settings_store.hpp"

namespace tombola {

using namespace engine;

void AudioBola::Awake() {
    if (Object* o = scene().find("toberaCollider")) scrBombo = o->get<Bombo>();
}

void AudioBola::requiredReferences(Requirements& r) const { r.need("scrBombo", scrBombo); }

void AudioBola::OnCollisionEnter(Object& other) {
    if (engine().store().getInt(keys::SaveAudio) != code(Sound::On)) return;
    if (other.tag() == "bola") return;  // ball on ball makes no sound
    if (!scrBombo->stopsUp()) return;
    auto* s = object().get<SoundSource>();
    // A hit during playback is ignored, so rapid bounces don't restart the clip.
    if (s && !s->isPlaying()) s->play();
}

}  // namespace tombola
