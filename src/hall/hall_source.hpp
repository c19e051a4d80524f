#pragma once
// The hall's state for a running engine: read again from the store only when
// a stored value, the scene or the bowl's count changed since the last look,
// so following the game costs next to nothing on a frame where nothing moved.

#include <cstdint>

#include "engine/core/engine.hpp"
#include "engine/core/ref.hpp"
#include "hall/hall_state.hpp"
#include "hall/hall_state_reader.hpp"

namespace tombola {
class Cuenco;
}

namespace tombola::hall {

class HallSource {
  public:
    explicit HallSource(engine::Engine& engine) : engine_(&engine) {}

    // The state as of now (call once a frame, after the game's frame).
    const HallState& refresh();
    [[nodiscard]] const HallState& state() const { return state_; }
    // Goes up whenever the state differs from the one before.
    [[nodiscard]] uint64_t version() const { return version_; }
    // What the engine tells beside the store.
    [[nodiscard]] HallLive live();

  private:
    engine::Engine* engine_;
    HallState state_;
    uint64_t version_ = 0;
    bool read_ = false;
    uint64_t seenRevision_ = 0, seenScenes_ = 0;
    HallLive seenLive_;
    // The bowl of the scene last looked at, found once per scene.
    engine::Ref<Cuenco> bowl_;
    uint64_t bowlScene_ = 0;
};

}  // namespace tombola::hall
