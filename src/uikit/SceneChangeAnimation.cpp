/*
 * Click starts a routine that plays one animator state, waits for it to finish and then loads the
 * named scene.
 */
#include "uikit/SceneChangeAnimation.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "uikit/WaitForAnimation.h"

void SceneChangeAnimation::Click() {
    // Without an animator the scene is not loaded either.
    if (!animator) return;
    StartRoutine(PlayThenLoad());
}

eng::Routine SceneChangeAnimation::PlayThenLoad() {
    eng::Object* animated = animator->object();
    if (!animated->activeSelf()) animated->SetActive(true);
    animator->Play(stateName);
    co_await eng::NextFrame();
    co_await WaitForAnimation(animator.Get(), 0);
    if (!sceneName.empty()) eng::Engine::Current()->scenes().LoadScene(sceneName);
}
