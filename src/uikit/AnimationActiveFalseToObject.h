#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// A one-shot animation that hides its object once the animation has played through.
class AnimationActiveFalseToObject : public eng::Clonable<AnimationActiveFalseToObject> {
  public:
    eng::Ref<eng::Animator> anim;  // the own object's animator when unset

    AnimationActiveFalseToObject() = default;
    AnimationActiveFalseToObject(const AnimationActiveFalseToObject& other)
        : Clonable(other), anim(other.anim) {}

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnCloned(const eng::CloneMap& map) override;

  private:
    bool hidOnce_ = false;
};
