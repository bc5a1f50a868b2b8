#include "server/GroupCommit.h"

#include <algorithm>

namespace bwserver {
namespace {

// How long a leader goes on with other callers' work before it hands the lead on. Handing over means
// waking a sleeping thread, which on a busy machine may take longer than many turns.
constexpr auto LeadTime = std::chrono::milliseconds(2);

}  // namespace

void GroupCommit::Run(const Work& work) {
    // Shared with the leader, which may still be waking the owner as it returns.
    auto job = std::make_shared<Job>();
    job->work = &work;
    bool leads = false;
    {
        std::lock_guard lock(mutex_);
        waiting_.push_back(job);
        leads = !leading_;
        leading_ = true;
    }
    int state = leads ? Job::Leading : Job::Waiting;
    while (state == Job::Waiting) {
        job->state.wait(Job::Waiting, std::memory_order_acquire);
        state = job->state.load(std::memory_order_acquire);
    }
    // The lead goes only to the first job waiting, so a leader's own job is in its first turn.
    if (state == Job::Leading) Lead();
    if (job->error) std::rethrow_exception(job->error);
}

void GroupCommit::Lead() {
    auto until = std::chrono::steady_clock::now() + LeadTime;
    while (Turn()) {
        if (std::chrono::steady_clock::now() < until) continue;
        std::shared_ptr<Job> next;
        {
            std::lock_guard lock(mutex_);
            if (waiting_.empty()) {
                leading_ = false;
                return;
            }
            next = waiting_.front();
        }
        next->state.store(Job::Leading, std::memory_order_release);
        next->state.notify_one();
        return;
    }
}

bool GroupCommit::Turn() {
    Batch batch;
    {
        std::lock_guard lock(mutex_);
        if (waiting_.empty()) {
            leading_ = false;
            return false;
        }
        auto end = waiting_.begin() + static_cast<long>(std::min(waiting_.size(), maxBatch_));
        batch.assign(waiting_.begin(), end);
        waiting_.erase(waiting_.begin(), end);
    }
    try {
        runner_(batch);
    } catch (...) {
        for (const auto& job : batch) {
            if (!job->error) job->error = std::current_exception();
        }
    }
    for (const auto& job : batch) {
        job->state.store(Job::Done, std::memory_order_release);
        job->state.notify_one();
    }
    return true;
}

}  // namespace bwserver
