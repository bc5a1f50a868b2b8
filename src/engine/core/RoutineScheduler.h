#pragma once

#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace eng {

// Runs the started routines: starts them, resumes the ones whose wait is over once per frame, and
// stops the ones whose host has gone.
class RoutineScheduler {
  public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // owner may be null. Returns an empty handle (and logs) when the host is missing or inactive.
    RoutineHandle Start(Object* host, Component* owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAllOf(const Object* host);
    void StopAllOwnedBy(const Component* owner);
    void StopAll();
    // One frame's resume pass.
    void Step();
    // Routines started and neither finished nor stopped.
    int RunningCount() const;

    // The scheduler of the running engine, or null.
    static RoutineScheduler* Current();

    // Used by the nested-routine awaiter: starts child on parent's host; false when it already ended.
    bool StartNested(const std::shared_ptr<RoutineState>& parent, Routine child);

  private:
    std::shared_ptr<RoutineState> Launch(Object* host, Component* owner, Routine routine);
    void Resume(const std::shared_ptr<RoutineState>& state);
    void MarkStopped(RoutineState& state);
    void Compact();
    bool HostGone(const RoutineState& state) const;
    static bool IsReady(const RoutineState& state);

    std::vector<std::shared_ptr<RoutineState>> routines_;
    bool stepping_ = false;
};

}  // namespace eng
