/*
 * Polls the animator each frame and hides the object after one full pass; the flag set then makes
 * the next showing restart the animation.
 */
#include "uikit/AnimationActiveFalseToObject.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Object.h"
#include "uikit/AnimatorRestart.h"

void AnimationActiveFalseToObject::Awake() {
    if (!anim) anim = object()->GetComponent<eng::Animator>();
}

void AnimationActiveFalseToObject::OnEnable() {
    // Shown again after it hid itself: the animation plays from its start once more.
    if (hidOnce_) AnimatorRestart::FromDefaultState(anim.Get());
}

void AnimationActiveFalseToObject::Update() {
    eng::Animator* animator = anim.Get();
    // Normalized time 1 is one complete pass. Without an animator or a controller that point is
    // never reached, so the object stays visible.
    if (!animator || !animator->HasController() || animator->normalizedTime() < 1.f) return;
    animator->SetEnabled(true);
    hidOnce_ = true;
    object()->SetActive(false);
}

void AnimationActiveFalseToObject::OnCloned(const eng::CloneMap& map) {
    map.Remap(anim);
}
