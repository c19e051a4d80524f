#pragma once
// The voice-set templates of the game scene, one per language: the numbers
// ("e1".."e100"), the letters game ("e1".."e27") and the B-I-N-G-O letters
// (an object tagged "letra" with children "B".."O"). Their clips come from
// the engine's voice bank when a set is created, so only the game's own
// language is synthesised.

#include "engine/core/scene.hpp"

namespace tombola::scenes {

void addVoiceTemplates(engine::Scene& scene);

}  // namespace tombola::scenes
