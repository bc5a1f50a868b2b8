/*
 * Counts down each frame, then destroys the object unless destruction is already pending.
 */
#include "uikit/TimerDestroyObject.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"

void TimerDestroyObject::Update() {
    nowTimer -= eng::Time::deltaTime();
    if (nowTimer < 0.f && !object()->destroyPending()) eng::Object::Destroy(object());
}
