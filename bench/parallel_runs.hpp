#pragma once
// Runs independent jobs on worker threads, each engine on its own thread.

#include <functional>

namespace tombola::bench {

class ParallelRuns {
  public:
    // Runs task(0) .. task(jobs - 1) on up to `threads` threads; each task
    // writes only its own result.
    static void run(int jobs, unsigned threads, const std::function<void(int)>& task);
    // The machine's cores, at least one.
    static unsigned cores();
};

}  // namespace tombola::bench
