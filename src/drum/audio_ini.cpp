/*
 * Acts on objects tagged bola alone; landings that come while the sound is still playing do not
 * start it again.
 */
#include "drum/audio_ini.hpp"

#include "engine/audio/sound_source.hpp"
#include "engine/bodies/rigid_body.hpp"

namespace tombola {

using namespace engine;

void AudioIni::OnCollisionEnter(Object& other) {
    if (other.tag() != "bola") return;
    if (auto* rb = other.get<RigidBody>()) rb->setKinematic(false);
    auto* s = object().get<SoundSource>();
    if (s && !s->isPlaying()) s->play();
}

}  // namespace tombola
