#pragma once
// The game's sound effects, synthesised once: the knock of a ball on the
// drum, the drum's rumble, the gate, the bowl, a click, a launch whoosh and an
// error buzz. Short, so they never hold a source for long.

#include "engine/audio/clip.hpp"

namespace tombola::scenes {

struct SoundEffects {
    engine::ClipPtr knock;
    engine::ClipPtr rumble;
    engine::ClipPtr gate;
    engine::ClipPtr bowl;
    engine::ClipPtr click;
    engine::ClipPtr launch;
    engine::ClipPtr landing;
    engine::ClipPtr error;

    // The shared set (built on first use; clips are immutable).
    static const SoundEffects& get();
};

}  // namespace tombola::scenes
