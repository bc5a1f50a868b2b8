#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// A short show of its object each time it is shown: it pops up to its size, stays a while and then
// hides itself, or goes away for good when it is a one-off copy (an erase sparkle).
class TimedShow : public eng::Clonable<TimedShow> {
  public:
    float popTime = 0.15f;
    float holdTime = 0.6f;
    bool destroyAtEnd = false;

    TimedShow() = default;
    TimedShow(const TimedShow& other)
        : Clonable(other),
          popTime(other.popTime),
          holdTime(other.holdTime),
          destroyAtEnd(other.destroyAtEnd) {}

    void OnEnable() override;

  private:
    glm::vec3 baseScale{1.0f};
    bool haveBase = false;
    eng::Routine Play();
};
