/*
 * Plays one effect per EffectStart: the start stores the end action and shows the object, Update
 * watches the animation, and Finish sets the final active state and calls the action.
 */
#include "uikit/AnimationEffect.h"

#include <utility>

#include "engine/core/CloneMap.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "uikit/AnimatorRestart.h"

// The playing and finished flags are left out, so a clone of a running effect can be started at
// once.
AnimationEffect::AnimationEffect(const AnimationEffect& other)
    : Clonable(other), anim(other.anim), endAction(other.endAction), finishActive(other.finishActive) {}

bool AnimationEffect::EffectStart(eng::Action action, bool active) {
    // An effect hidden midway gets no Update and cannot finish, so it may be started again, with
    // the new action replacing the old.
    if (playing_ && object()->activeInHierarchy()) return false;
    playing_ = true;
    endAction = std::move(action);
    finishActive = active;
    finished_ = false;
    AnimatorRestart::FromDefaultState(anim.Get());
    object()->SetActive(true);
    return true;
}

void AnimationEffect::Awake() {
    if (!anim) anim = object()->GetComponent<eng::Animator>();
}

void AnimationEffect::OnEnable() {
    // Showing the object again plays the animation from its start, as a fresh effect.
    if (finished_) AnimatorRestart::FromDefaultState(anim.Get());
    finished_ = false;
}

void AnimationEffect::Update() {
    if (finished_) return;
    eng::Animator* animator = anim.Get();
    // A missing or disabled animator finishes the effect at once, so a caller waiting for the end
    // action is not left hanging.
    if (!animator || !animator->enabled()) {
        eng::Log::Info("アニメなし");
        Finish();
        return;
    }
    if (animator->normalizedTime() >= 1.f) Finish();
}

void AnimationEffect::Finish() {
    finished_ = true;
    playing_ = false;
    if (eng::Animator* animator = anim.Get()) animator->SetEnabled(true);
    object()->SetActive(finishActive);
    // The action is moved out and all state settled before the call, so it can start this same
    // effect again without its new end action being cleared.
    eng::Action action = std::move(endAction);
    endAction = nullptr;
    eng::Invoke(action);
}

void AnimationEffect::OnCloned(const eng::CloneMap& map) {
    map.Remap(anim);
}
