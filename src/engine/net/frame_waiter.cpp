#include "engine/net/frame_waiter.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/engine.hpp"
#include "engine/core/scheduler.hpp"

namespace tombola::engine {

struct FrameWaiter::State {
    struct Waiting {
        uint64_t id;
        SequenceEntry* entry;
        const Ready* ready;  // owned by the awaiter, which outlives its registration
    };
    std::vector<Waiting> waiting;
    uint64_t nextId = 1;

    void remove(uint64_t id) {
        std::erase_if(waiting, [id](const Waiting& w) { return w.id == id; });
    }

    void poll() {
        // Waking only re-arms the scheduler entry; no sequence runs here, so
        // the list cannot change under the loop.
        std::erase_if(waiting, [](const Waiting& w) {
            if (!(*w.ready)()) return false;
            // Called before the scene's clock moves on, so the entry counts as
            // suspended in the previous frame and is due in this one.
            w.entry->scheduler->suspendFrame(*w.entry);
            return true;
        });
    }
};

FrameWaiter::FrameWaiter(Engine& engine) : state_(std::make_shared<State>()) {
    std::weak_ptr<State> weak = state_;
    engine.addFrameStartHook([weak](Engine&) {
        if (auto s = weak.lock()) s->poll();
    });
}

FrameWaiter::~FrameWaiter() = default;

size_t FrameWaiter::waiting() const { return state_->waiting.size(); }

void FrameWaiter::poll() { state_->poll(); }

FrameWaiter::Awaiter::Awaiter(std::shared_ptr<State> state, Ready ready)
    : state_(std::move(state)), ready_(std::move(ready)) {}

FrameWaiter::Awaiter::Awaiter(Awaiter&& other) noexcept
    : state_(std::move(other.state_)),
      ready_(std::move(other.ready_)),
      id_(std::exchange(other.id_, 0)) {}

FrameWaiter::Awaiter::~Awaiter() {
    // A sequence cancelled or ended with its scene while waiting is destroyed
    // with this awaiter in its frame; forget it so it is never woken.
    if (id_ != 0 && state_) state_->remove(id_);
}

void FrameWaiter::Awaiter::await_suspend(Task::Handle h) {
    SequenceEntry* entry = h.promise().entry;
    // Parked until poll() finds the condition true.
    entry->scheduler->suspendFor(*entry, std::numeric_limits<double>::infinity());
    id_ = state_->nextId++;
    state_->waiting.push_back({id_, entry, &ready_});
}

}  // namespace tombola::engine
