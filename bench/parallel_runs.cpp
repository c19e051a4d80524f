/*
 * Hands out job numbers from one shared atomic counter, so a thread that finishes early takes the
 * next job. The call returns once every thread has joined.
 */
#include "parallel_runs.hpp"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace tombola::bench {

unsigned ParallelRuns::cores() { return std::max(1u, std::thread::hardware_concurrency()); }

void ParallelRuns::run(int jobs, unsigned threads, const std::function<void(int)>& task) {
    std::atomic<int> next{0};
    std::vector<std::thread> pool;
    // At least one thread, and no more than there are jobs: 3 jobs with 16 threads asked for start
    // 3.
    const unsigned n =
        std::min<unsigned>(std::max(1u, threads), static_cast<unsigned>(std::max(1, jobs)));
    for (unsigned t = 0; t < n; ++t)
        pool.emplace_back([&] {
            for (int j = next++; j < jobs; j = next++) task(j);
        });
    for (auto& t : pool) t.join();
}

}  // namespace tombola::bench
