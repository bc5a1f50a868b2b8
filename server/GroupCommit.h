#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace bwserver {

class StoreSession;

// Lets the transactions of concurrent callers take turns together. A caller that finds no turn under way
// runs its own work at once on its own thread; callers arriving meanwhile queue, and the caller leading
// runs all of them in its next turn, wakes each owner once that turn has committed, and goes on while
// work waits, for a bounded time before it hands the lead to the first caller still waiting. Nobody
// returns before the commit that holds their own work.
class GroupCommit {
  public:
    using Work = std::function<void(StoreSession&)>;
    // One caller's transaction; the runner leaves the error its work (or its commit) ended with.
    struct Job {
        enum State : int { Waiting, Leading, Done };
        const Work* work = nullptr;
        std::exception_ptr error;
        // The owner waits on this word alone, so waking it takes no lock it would queue on again.
        std::atomic<int> state{Waiting};
    };
    using Batch = std::vector<std::shared_ptr<Job>>;
    using Runner = std::function<void(const Batch& batch)>;

    GroupCommit(std::size_t maxBatch, Runner runner) : maxBatch_(maxBatch), runner_(std::move(runner)) {}

    // Returns once the work has been run and committed; rethrows the work's error.
    void Run(const Work& work);

  private:
    void Lead();
    // Runs one turn over the jobs waiting; false when none were.
    bool Turn();

    std::size_t maxBatch_;
    Runner runner_;
    std::mutex mutex_;
    Batch waiting_;
    bool leading_ = false;
};

}  // namespace bwserver
