#pragma once
// Lets a timed sequence wait for something that finishes outside the frame
// loop (a worker thread, a device) and resume on the main thread:
//   co_await frames.until([&] { return job.done(); });
// The condition is checked once per frame, at the frame start, so a sequence
// whose condition came true resumes in that same frame's sequence pass.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/task.hpp"

namespace tombola::engine {

class Engine;
struct SequenceEntry;

class FrameWaiter {
    struct State;

  public:
    using Ready = std::function<bool()>;

    // Registers the per-frame check on the engine. The engine may outlive the
    // waiter and the other way round.
    explicit FrameWaiter(Engine& engine);
    ~FrameWaiter();
    FrameWaiter(const FrameWaiter&) = delete;
    FrameWaiter& operator=(const FrameWaiter&) = delete;

    class Awaiter {
      public:
        Awaiter(std::shared_ptr<State> state, Ready ready);
        ~Awaiter();
        Awaiter(Awaiter&& other) noexcept;
        Awaiter(const Awaiter&) = delete;
        Awaiter& operator=(const Awaiter&) = delete;
        Awaiter& operator=(Awaiter&&) = delete;

        bool await_ready() const { return ready_(); }
        void await_suspend(Task::Handle h);
        void await_resume() noexcept {}

      private:
        std::shared_ptr<State> state_;
        Ready ready_;
        uint64_t id_ = 0;  // non-zero while registered
    };

    [[nodiscard]] Awaiter until(Ready ready) const { return Awaiter(state_, std::move(ready)); }

    // Sequences currently waiting (a cancelled or ended one leaves at once).
    [[nodiscard]] size_t waiting() const;

    // Wakes every waiting sequence whose condition holds; the engine calls this
    // at the start of each frame.
    void poll();

  private:
    std::shared_ptr<State> state_;
};

}  // namespace tombola::engine
