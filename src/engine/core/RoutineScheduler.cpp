/*
 * Owns the coroutine frames of started routines and decides when each one runs, stops and is
 * freed. Start runs a routine up to its first wait; after that Step checks each wait once per
 * frame and resumes those that are over. Stopping and finishing only flag the state, while Compact
 * later removes the entry and lowers the host's count. The running and stepping_ flags defer
 * destruction and removal while a routine or the pass over the list is still in progress.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace eng {
namespace {

RoutineScheduler* current = nullptr;

}  // namespace

RoutineScheduler::RoutineScheduler() {
    current = this;
}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
    if (current == this) current = nullptr;
}

RoutineScheduler* RoutineScheduler::Current() {
    return current;
}

RoutineHandle RoutineScheduler::Start(Object* host, Component* owner, Routine routine) {
    if (!routine.valid()) return {};
    if (!host) {
        Log::Warning("Routine not started: it has no host object");
        return {};
    }
    if (!host->activeInHierarchy()) {
        Log::Warning("Routine not started: host object \"" + host->name() + "\" is inactive");
        return {};
    }
    auto state = Launch(host, owner, std::move(routine));
    RoutineHandle handle(state);
    // The routine may finish or be stopped within this call, so the returned handle can already
    // report that it is not running.
    Resume(state);
    return handle;
}

// Release takes the frame away from the Routine object, so from here on it is destroyed through
// the state's handle. The count raised on the host is lowered again in Compact, once per entry.
std::shared_ptr<RoutineState> RoutineScheduler::Launch(Object* host, Component* owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    std::shared_ptr<RoutineState> state = handle.promise().state;
    state->host = host;
    state->hostToken = host->LifeToken();
    if (owner) {
        state->hasOwner = true;
        state->ownerToken = owner->LifeToken();
    }
    routines_.push_back(state);
    if (host) host->hostedRoutines_++;
    return state;
}

bool RoutineScheduler::StartNested(const std::shared_ptr<RoutineState>& parent, Routine child) {
    if (!child.valid() || !parent || parent->stopped || HostGone(*parent)) return false;
    auto state = Launch(parent->host, nullptr, std::move(child));
    // The child inherits the parent's owner, so destroying the starting component ends both.
    state->ownerToken = parent->ownerToken;
    state->hasOwner = parent->hasOwner;
    state->parent = parent;
    parent->child = state;
    Resume(state);
    // A child that ended during its first run leaves nothing to wait for, and false lets the
    // parent continue without suspending.
    if (state->done || state->stopped) {
        parent->child.reset();
        return false;
    }
    parent->wait = RoutineWait{};
    parent->wait.kind = RoutineWait::Kind::Routine;
    parent->wait.suspendFrame = Time::frameCount();
    parent->wait.target = state;
    return true;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    if (!state->handle || state->done || state->stopped) return;
    // While this is set, MarkStopped leaves the frame alone, because destroying a coroutine that
    // is still executing is undefined. A routine that stops itself is therefore destroyed below,
    // after it has suspended.
    state->running = true;
    state->handle.resume();
    state->running = false;
    if (state->stopped) {
        if (state->handle) {
            state->handle.destroy();
            state->handle = nullptr;
        }
        return;
    }
    if (!state->done) return;
    state->handle.destroy();
    state->handle = nullptr;
    auto parent = state->parent.lock();
    // If the child ended inside StartNested, the parent is still running and continues through the
    // awaiter's false result; resuming it here as well would enter it twice. If the child ended in
    // a later frame, the parent is suspended and is resumed here.
    if (parent && parent->child == state) {
        parent->child.reset();
        // A nested routine hands control back to its caller in the same frame.
        if (!parent->running && !HostGone(*parent)) Resume(parent);
    }
}

// Stops the nested child along with its parent, but not the other way round: a parent whose child
// was stopped finds its wait over at its next check. Calling it again on an ended routine does
// nothing.
void RoutineScheduler::MarkStopped(RoutineState& state) {
    if (state.stopped || state.done) return;
    state.stopped = true;
    if (state.child) {
        MarkStopped(*state.child);
        state.child.reset();
    }
    if (!state.running && state.handle) {
        state.handle.destroy();
        state.handle = nullptr;
    }
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (auto state = handle.state().lock()) MarkStopped(*state);
    // Removing entries during Step would shift the indexes it is walking, so Step compacts when
    // its pass is over.
    if (!stepping_) Compact();
}

void RoutineScheduler::StopAllOf(const Object* host) {
    for (auto& state : routines_) {
        if (state->host == host || HostGone(*state)) MarkStopped(*state);
    }
    if (!stepping_) Compact();
}

void RoutineScheduler::StopAllOwnedBy(const Component* owner) {
    if (!owner) return;
    for (auto& state : routines_) {
        if (!state->hasOwner) continue;
        auto token = state->ownerToken.lock();
        if (!token || token == owner->LifeToken()) MarkStopped(*state);
    }
    if (!stepping_) Compact();
}

void RoutineScheduler::StopAll() {
    for (auto& state : routines_) MarkStopped(*state);
    Compact();
}

bool RoutineScheduler::HostGone(const RoutineState& state) const {
    // The token must be checked first, because host points to freed memory once the object is
    // destroyed.
    if (state.hostToken.expired()) return true;
    if (!state.host->activeInHierarchy()) return true;
    return state.hasOwner && state.ownerToken.expired();
}

bool RoutineScheduler::IsReady(const RoutineState& state) {
    const RoutineWait& wait = state.wait;
    // A wait of 0 seconds therefore still lasts until the next frame, and conditions are not
    // called in the frame that set them.
    bool laterFrame = Time::frameCount() > wait.suspendFrame;
    switch (wait.kind) {
        case RoutineWait::Kind::NextFrame:
            return laterFrame;
        case RoutineWait::Kind::ScaledTime:
            return laterFrame && Time::time() >= wait.deadline - 1e-9;
        case RoutineWait::Kind::RealTime:
            return laterFrame && Time::realtimeSinceStartup() >= wait.deadline - 1e-9;
        case RoutineWait::Kind::Condition:
            return laterFrame && (!wait.condition || wait.condition());
        case RoutineWait::Kind::Routine: {
            auto target = wait.target.lock();
            return !target || target->done || target->stopped;
        }
        case RoutineWait::Kind::None:
            return false;
    }
    return false;
}

void RoutineScheduler::Step() {
    stepping_ = true;
    // Routines started during the pass are appended beyond this count and get their first check in
    // the next frame. The shared_ptr is copied in the loop because such an append can reallocate
    // the list.
    size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<RoutineState> state = routines_[i];
        if (state->done || state->stopped) continue;
        if (HostGone(*state)) {
            MarkStopped(*state);
            continue;
        }
        if (IsReady(*state)) Resume(state);
    }
    stepping_ = false;
    Compact();
}

void RoutineScheduler::Compact() {
    auto finished = [](const std::shared_ptr<RoutineState>& state) {
        // A routine that stops itself outside Step reaches this while still executing, so its
        // entry stays until a later Compact.
        if (!(state->done || state->stopped) || state->running) return false;
        if (state->handle) {
            state->handle.destroy();
            state->handle = nullptr;
        }
        // The host may have been destroyed before its routines were removed, and then there is no
        // count left to lower.
        if (!state->hostToken.expired() && state->host) state->host->hostedRoutines_--;
        return true;
    };
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), finished), routines_.end());
}

int RoutineScheduler::RunningCount() const {
    int count = 0;
    // Ended routines can still be listed until the next Compact, so the list's size would count
    // too many.
    for (const auto& state : routines_) count += (state->done || state->stopped) ? 0 : 1;
    return count;
}

}  // namespace eng
