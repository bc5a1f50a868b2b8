#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// A one-shot effect (an item's burst, the unlock key) that shows itself, waits for its animation to play
// through once and then hides (or stays), calling the caller's end action once.
class AnimationEffect : public eng::Clonable<AnimationEffect> {
  public:
    eng::Ref<eng::Animator> anim;  // the own object's animator when unset
    eng::Action endAction;
    bool finishActive = false;

    AnimationEffect() = default;
    AnimationEffect(const AnimationEffect& other);

    // Shows the effect from the start of its animation; when it is through, the object's active state
    // becomes finishActive and endAction runs. While an effect is still playing a second start is refused
    // (false), so the first one's end action is neither lost nor run twice.
    bool EffectStart(eng::Action endAction, bool finishActive);
    // True from a start until the end action has run.
    bool IsPlaying() const { return playing_; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnCloned(const eng::CloneMap& map) override;

  private:
    void Finish();

    bool finished_ = false;
    bool playing_ = false;
};
