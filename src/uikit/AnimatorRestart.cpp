/*
 * Restarts by setting the animator's current controller again; the local shared pointer keeps that
 * controller alive during the call.
 */
#include "uikit/AnimatorRestart.h"

#include <memory>

#include "engine/anim/Animator.h"

void AnimatorRestart::FromDefaultState(eng::Animator* animator) {
    if (!animator || !animator->HasController()) return;
    std::shared_ptr<const eng::AnimatorController> controller = animator->controller();
    animator->SetController(controller);
}
