#pragma once
// Timed sequences are C++20 coroutines returning Task. Inside one:
//   co_await wait(5.0);      // game seconds
//   co_await nextFrame();
// A wait ends on the first frame at or after its time and always lasts at
// least one frame. Sequences are started and owned through Component.

#include <coroutine>
#include <exception>
#include <utility>

namespace tombola::engine {

class Scheduler;
struct SequenceEntry;

class Task {
  public:
    struct promise_type {
        SequenceEntry* entry = nullptr;

        Task get_return_object() {
            return Task(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (handle_) handle_.destroy();
    }

    Handle release() { return std::exchange(handle_, {}); }

  private:
    Handle handle_;
};

struct WaitAwaiter {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

inline WaitAwaiter wait(double seconds) { return {seconds}; }
inline NextFrameAwaiter nextFrame() { return {}; }

}  // namespace tombola::engine
