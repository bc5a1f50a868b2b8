#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// A routine wait that lasts while an animator stays in the state it was in when the wait was made and
// that state has not played through once. A destroyed animator ends the wait.
class WaitForAnimation : public eng::While {
  public:
    WaitForAnimation(eng::Animator* animator, int layer);

  private:
    static bool KeepWaiting(const eng::Ref<eng::Animator>& animator, int stateHash);
};
