/*
 * Passes a component's enabled state and routine requests on to the engine that runs its object.
 * SetEnabled uses enabledCalled_ to keep OnEnable and OnDisable paired, and a routine is started
 * under both object and component, so the end of either can stop it.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace eng {

Component::~Component() {
    if (object_ && object_->engine_) object_->engine_->Unregister(this);
}

Transform& Component::transform() const {
    return object_->transform();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && awake_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Until the component is awake on an active object, only the flag changes.
    if (!object_ || destroyed_ || !awake_ || !object_->activeInHierarchy()) return;
    if (enabled && !enabledCalled_) {
        enabledCalled_ = true;
        OnEnable();
        // Toggling before the first Start can queue the component twice; RunStarts skips the
        // second entry because started_ is set by then.
        if (!started_ && object_->engine_) object_->engine_->QueueStart(this);
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    Engine* engine = object_ ? object_->engine_ : nullptr;
    if (!engine) return {};
    return engine->routines().Start(object_, this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (Engine* engine = Engine::Current()) engine->routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (Engine* engine = Engine::Current()) engine->routines().StopAllOwnedBy(this);
}

}  // namespace eng
