/*
 * Drives coroutines from the scene's game clock. Starting a task resumes it up to its first wait,
 * where the awaiter records on the sequence's entry what it waits for; runDue then resumes the due
 * ones once per frame. A sequence that finishes, is cancelled or loses its owner is only marked
 * done, and compact frees it later, when no coroutine is on the call stack.
 */
#include "engine/core/scheduler.hpp"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/log.hpp"

namespace tombola::engine {

void Task::promise_type::unhandled_exception() noexcept {
    // A sequence that throws ends; the frame goes on.
    try {
        // Rethrown only to reach the message by type. The coroutine then stops at its final
        // suspend point, so resume sees it as done.
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& ex) {
        Log::error(std::string("a timed sequence ended with an error: ") + ex.what());
    } catch (...) {
        Log::error("a timed sequence ended with an unknown error");
    }
}

void WaitAwaiter::await_suspend(Task::Handle h) const noexcept {
    SequenceEntry* e = h.promise().entry;
    e->scheduler->suspendFor(*e, seconds);
}

void NextFrameAwaiter::await_suspend(Task::Handle h) const noexcept {
    SequenceEntry* e = h.promise().entry;
    e->scheduler->suspendFrame(*e);
}

Scheduler::~Scheduler() { clear(); }

void Scheduler::clear() {
    for (auto& e : entries_)
        if (e->handle) e->handle.destroy();
    entries_.clear();
}

void Scheduler::start(const LifePtr& owner, const void* ownerKey, std::string_view name,
                      Task task) {
    auto entry = std::make_unique<SequenceEntry>();
    entry->scheduler = this;
    entry->owner = owner;
    entry->ownerKey = ownerKey;
    entry->name = std::string(name);
    // Ownership of the coroutine passes from the Task to the entry; from here compact or clear
    // must destroy it.
    entry->handle = task.release();
    if (!entry->handle) return;
    // Must precede the first resume, because the awaiters find their entry through the promise.
    // Entries live on the heap, so this pointer survives growth of the list.
    entry->handle.promise().entry = entry.get();
    SequenceEntry& ref = *entry;
    entries_.push_back(std::move(entry));
    resume(ref);
    if (depth_ == 0) compact();
}

// A sequence may cancel itself: it runs on to its next wait and is not resumed after that.
void Scheduler::cancel(const void* ownerKey, std::string_view name) {
    for (auto& e : entries_)
        if (!e->done && e->ownerKey == ownerKey && e->name == name) e->done = true;
    if (depth_ == 0) compact();
}

void Scheduler::cancelAll(const void* ownerKey) {
    for (auto& e : entries_)
        if (e->ownerKey == ownerKey) e->done = true;
    if (depth_ == 0) compact();
}

int Scheduler::running(const void* ownerKey, std::string_view name) const {
    int n = 0;
    for (auto& e : entries_)
        if (!e->done && e->ownerKey == ownerKey && e->name == name) ++n;
    return n;
}

size_t Scheduler::liveCount() const {
    size_t n = 0;
    for (auto& e : entries_)
        if (!e->done) ++n;
    return n;
}

void Scheduler::suspendFor(SequenceEntry& e, double seconds) {
    e.wake = SequenceEntry::Wake::Time;
    // Counts from the frame's clock, not from when the last wait was due. With wait(5.0) at 10.0
    // and frames at 14.99 and 15.01, it resumes at 15.01, and a further wait counts from there.
    e.wakeTime = now_ + seconds;
    e.suspendedFrame = frame_;
}

void Scheduler::suspendFrame(SequenceEntry& e) {
    e.wake = SequenceEntry::Wake::Frame;
    e.suspendedFrame = frame_;
}

void Scheduler::resume(SequenceEntry& e) {
    if (e.done) return;
    if (!e.owner || !e.owner->alive) {
        e.done = true;
        return;
    }
    // A sequence may start or cancel others, so calls nest; while depth_ is above 0, start and
    // cancel leave compaction alone, as it could destroy a coroutine that is still running.
    ++depth_;
    e.wake = SequenceEntry::Wake::Now;
    e.handle.resume();
    --depth_;
    if (e.handle.done()) e.done = true;
}

void Scheduler::runDue() {
    const double now = now_;
    const uint64_t frame = frame_;
    // Sequences started during this pass wait for their own time; only the
    // entries present now are considered.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        SequenceEntry& e = *entries_[i];
        if (e.done) continue;
        if (!e.owner || !e.owner->alive) {
            e.done = true;
            continue;
        }
        // Makes even wait(0) last until the next frame.
        if (e.suspendedFrame >= frame) continue;  // at least one frame
        bool due = false;
        if (e.wake == SequenceEntry::Wake::Frame) due = true;
        // The small margin absorbs rounding in the summed frame times: ten steps of 0.1 add up to
        // just under 1.0 and still end a wait for 1.0.
        if (e.wake == SequenceEntry::Wake::Time) due = now + 1e-9 >= e.wakeTime;
        if (due) resume(e);
    }
    compact();
}

double Scheduler::secondsToNextWake() const {
    double next = std::numeric_limits<double>::infinity();
    for (const auto& e : entries_) {
        if (e->done || !e->owner || !e->owner->alive) continue;
        if (e->wake != SequenceEntry::Wake::Time) return 0;
        // An overdue wait counts as 0, not as a negative time.
        next = std::min(next, std::max(0.0, e->wakeTime - now_));
    }
    return next;
}

void Scheduler::compact() {
    // Survivors keep their order, so sequences due in the same frame resume in the order they were
    // started.
    auto it = std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) {
        if (e->done) {
            if (e->handle) e->handle.destroy();
            e->handle = {};
            return true;
        }
        return false;
    });
    entries_.erase(it, entries_.end());
}

}  // namespace tombola::engine
