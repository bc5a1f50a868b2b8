#pragma once

namespace eng {
class Animator;
}

// Puts an animator back at the start of its controller's first state, as when a one-shot effect is shown
// again after it has played through.
class AnimatorRestart {
  public:
    // Nothing for a missing animator or one without a controller.
    static void FromDefaultState(eng::Animator* animator);
};
