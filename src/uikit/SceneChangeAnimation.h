#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// A button behaviour that plays an animation and, when it has played through, loads a scene at once
// (without the fade).
class SceneChangeAnimation : public eng::Component {
  public:
    eng::Ref<eng::Animator> animator;
    std::string stateName;
    // Empty: stay in the current scene.
    std::string sceneName;

    void Click();

  private:
    eng::Routine PlayThenLoad();
};
