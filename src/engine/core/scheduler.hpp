#pragma once
// Runs the timed sequences of one scene against its game clock. Each sequence
// has an owner (a component) and a name; it ends with its owner, with the
// scene, or when cancelled by name.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/task.hpp"

namespace tombola::engine {

struct SequenceEntry {
    enum class Wake { Now, Time, Frame };
    Scheduler* scheduler = nullptr;
    LifePtr owner;  // the owning component's life token
    const void* ownerKey = nullptr;
    std::string name;
    Task::Handle handle;
    Wake wake = Wake::Now;
    double wakeTime = 0;
    uint64_t suspendedFrame = 0;
    bool done = false;
};

class Scheduler {
  public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // Runs the task at once up to its first wait.
    void start(const LifePtr& owner, const void* ownerKey, std::string_view name, Task task);
    // Ends every pending run of `name` started by that owner.
    void cancel(const void* ownerKey, std::string_view name);
    void cancelAll(const void* ownerKey);
    // Ends every sequence (the scene is going away).
    void clear();
    [[nodiscard]] int running(const void* ownerKey, std::string_view name) const;
    [[nodiscard]] size_t liveCount() const;

    // The frame's clock, set at the start of every frame before anything runs,
    // so a sequence started from an update waits from the frame's own time.
    void beginFrame(double now, uint64_t frame) {
        now_ = now;
        frame_ = frame;
    }
    // Resumes every sequence whose wait has ended.
    void runDue();
    // Game seconds from the frame's clock until a sequence is next due: 0
    // when one waits for the next frame, infinity when none waits for a time.
    [[nodiscard]] double secondsToNextWake() const;

    // Used by the awaiters.
    void suspendFor(SequenceEntry& e, double seconds);
    void suspendFrame(SequenceEntry& e);

  private:
    void resume(SequenceEntry& e);
    void compact();

    std::vector<std::unique_ptr<SequenceEntry>> entries_;
    double now_ = 0;
    uint64_t frame_ = 0;
    int depth_ = 0;  // > 0 while a sequence runs; compaction waits until 0
};

}  // namespace tombola::engine
