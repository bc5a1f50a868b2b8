#pragma once

#include "engine/core/Component.h"

// Destroys its object a number of game seconds after it is shown.
class TimerDestroyObject : public eng::Clonable<TimerDestroyObject> {
  public:
    float timer = 1.f;
    float nowTimer = 0.f;

    void OnEnable() override { nowTimer = timer; }
    void Update() override;
};
