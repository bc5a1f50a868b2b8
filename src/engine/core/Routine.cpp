/*
 * Ties coroutines to the scheduler through a RoutineState that the promise shares with it.
 * Creating a routine allocates that state, and the awaiters for frames, times, conditions and
 * handles record in its wait what must happen before the routine goes on. The scheduler reads the
 * record on later frames and does the resuming; the timed and conditional awaiters only describe
 * the wait.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace eng {
namespace {

// Clears the previous wait first, so no old deadline, condition or target is left behind. The
// frame stamp lets the scheduler hold the resume back until a later frame.
RoutineWait& WaitOf(Routine::Handle handle) {
    RoutineWait& wait = handle.promise().state->wait;
    wait = RoutineWait{};
    wait.suspendFrame = Time::frameCount();
    return wait;
}

}  // namespace

Routine Routine::promise_type::get_return_object() {
    state = std::make_shared<RoutineState>();
    Handle handle = Handle::from_promise(*this);
    state->handle = handle;
    return Routine(handle);
}

// Staying suspended at the end keeps the frame alive, so whoever holds the handle can still
// destroy it; running off the end would free the frame and leave that handle dangling.
std::suspend_always Routine::promise_type::final_suspend() noexcept {
    state->done = true;
    return {};
}

void Routine::promise_type::unhandled_exception() noexcept {
    state->failed = true;
    state->done = true;
    try {
        // Rethrowing is how the handler learns the exception's type. Nothing leaves this function,
        // so the routine simply counts as done.
        throw;
    } catch (const std::exception& error) {
        Log::Error(std::string("Routine stopped by an exception: ") + error.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::NestedAwaiter::await_suspend(Handle parent) {
    RoutineScheduler* scheduler = RoutineScheduler::Current();
    // Returning false lets the parent go on at once, here without the child having run.
    if (!scheduler) return false;
    return scheduler->StartNested(parent.promise().state, std::move(*child));
}

bool RoutineHandle::IsRunning() const {
    auto state = state_.lock();
    return state && !state->done && !state->stopped;
}

bool RoutineHandle::Awaiter::await_ready() const noexcept {
    auto state = target.lock();
    return !state || state->done || state->stopped;
}

void RoutineHandle::Awaiter::await_suspend(Routine::Handle waiting) {
    RoutineWait& wait = WaitOf(waiting);
    wait.kind = RoutineWait::Kind::Routine;
    wait.target = target;
}

void NextFrame::await_suspend(Routine::Handle handle) const {
    WaitOf(handle).kind = RoutineWait::Kind::NextFrame;
}

void WaitGameSeconds::await_suspend(Routine::Handle handle) const {
    RoutineWait& wait = WaitOf(handle);
    if (!held) {
        wait.kind = RoutineWait::Kind::ScaledTime;
        wait.deadline = Time::time() + seconds;
        return;
    }
    // Checked once on every later frame: that frame's scaled time counts unless the wait is held.
    wait.kind = RoutineWait::Kind::Condition;
    // The countdown lives inside the stored lambda and lasts from one check to the next. With 0.5
    // seconds and frames of 0.2 it goes 0.3, 0.1, -0.1 and ends on the third unheld frame.
    wait.condition = [left = static_cast<double>(seconds), isHeld = held]() mutable {
        if (!isHeld()) left -= Time::deltaTime();
        return left <= 1e-9;
    };
}

void WaitRealSeconds::await_suspend(Routine::Handle handle) const {
    RoutineWait& wait = WaitOf(handle);
    wait.kind = RoutineWait::Kind::RealTime;
    wait.deadline = Time::realtimeSinceStartup() + seconds;
}

void Until::await_suspend(Routine::Handle handle) const {
    RoutineWait& wait = WaitOf(handle);
    wait.kind = RoutineWait::Kind::Condition;
    wait.condition = condition;
}

void While::await_suspend(Routine::Handle handle) const {
    RoutineWait& wait = WaitOf(handle);
    wait.kind = RoutineWait::Kind::Condition;
    auto keepWaiting = condition;
    // An empty predicate ends the wait instead of throwing when called.
    wait.condition = [keepWaiting] { return !keepWaiting || !keepWaiting(); };
}

}  // namespace eng
