#pragma once

#include "engine/core/Component.h"

// Hides its object a number of game seconds after each time it is shown.
class TimerActiveFalseObject : public eng::Clonable<TimerActiveFalseObject> {
  public:
    float timer = 1.f;
    float nowTimer = 0.f;

    void OnEnable() override { nowTimer = timer; }
    void Update() override;
};
