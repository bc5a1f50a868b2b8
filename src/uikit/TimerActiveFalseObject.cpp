/*
 * Counts down each frame and deactivates the object once below zero.
 */
#include "uikit/TimerActiveFalseObject.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"

void TimerActiveFalseObject::Update() {
    nowTimer -= eng::Time::deltaTime();
    if (nowTimer < 0.f) object()->SetActive(false);
}
