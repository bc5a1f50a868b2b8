#pragma once

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"

namespace eng {
class Object;
}

// The two rabbits that run across the background now and then: one every 1 to 3 seconds, taking
// turns, the first in 2.5 seconds, the second in 5, each from the side it last stopped on.
class RabbitRunner : public eng::Component {
  public:
    static constexpr float RunEdge = 6.5f;

    eng::Object* rabbitAnimation1Image = nullptr;
    eng::Object* rabbitAnimation2Image = nullptr;
    int animationIndex = 0;
    bool isAnimated = false;
    float animationCount = 0.0f;

    // Waits for the first run (1 to 3 s).
    void ResetCount();
    // One frame: counts down to the next run and starts it.
    void CheckAnimation(float deltaTime);

  private:
    eng::Random random{0x5eedULL};
    eng::Routine UpdateAnimation(eng::Object* sprite, float startPosX, float finishPosX, float time);
};
