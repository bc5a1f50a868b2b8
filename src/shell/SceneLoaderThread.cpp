/*
 * Runs a scene change as a small state machine: Initialize stores the target, the effect and one
 * of the step routines below, and Update calls that routine again until End hides the object. Each
 * routine switches on mode, with Advance moving to the next step, so a step that waits simply
 * leaves mode alone. The effect covers and uncovers the screen while the loading helpers start the
 * load, hold it back and wait for it. The async routines keep the new scene from activating until
 * the effect is ready for it.
 */
#include "shell/SceneLoaderThread.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "shell/ISceneLoadEvent.h"

// The step routines call the effect without a null check, so it must be set and stay alive until
// End.
void SceneLoaderThread::Initialize(int buildIndex, std::string name, ISceneLoadEvent* effect,
                                   std::function<void()> stepRoutine) {
    sceneBuildIndex = buildIndex;
    sceneName = std::move(name);
    iSceneLoadEvent = effect;
    update = std::move(stepRoutine);
    IsActive = true;
    object()->SetActive(true);
    mode = 0;
    // The first step runs at once instead of on the next Update, so LoadFirst or LoadStart takes
    // effect within this call.
    if (update) update();
}

// Dropping the operation matters because the next change would otherwise test a finished load. The
// routine itself stays stored, but Initialize replaces it before the object is used again.
void SceneLoaderThread::End() {
    sceneBuildIndex = 0;
    mode = 0;
    asyncOperation.reset();
    sceneName.clear();
    iSceneLoadEvent = nullptr;
    object()->SetActive(false);
    IsActive = false;
}

void SceneLoaderThread::Update() {
    if (update) update();
}

void SceneLoaderThread::Load() {
    eng::SceneManager& scenes = eng::Engine::Current()->scenes();
    // A name wins over the index: index 1 with the name "Game" loads "Game", and index 1 with an
    // empty name loads scene 1.
    if (!sceneName.empty()) {
        scenes.LoadScene(sceneName);
    } else {
        scenes.LoadScene(sceneBuildIndex);
    }
}

void SceneLoaderThread::LoadAsync() {
    eng::SceneManager& scenes = eng::Engine::Current()->scenes();
    asyncOperation =
        sceneName.empty() ? scenes.LoadSceneAsync(sceneBuildIndex) : scenes.LoadSceneAsync(sceneName);
    // Activation is held back from the start, so a quick load cannot switch scenes before
    // AllowActivationWhenReady permits it.
    if (asyncOperation) asyncOperation->allowSceneActivation = false;
}

void SceneLoaderThread::AllowActivationWhenReady() {
    // A load that could not start (unknown scene) counts as ready, so the switch does not hang.
    if (!asyncOperation || asyncOperation->progress() >= 0.9f) {
        if (asyncOperation) asyncOperation->allowSceneActivation = true;
        Advance();
    }
}

void SceneLoaderThread::AdvanceWhenLoaded() {
    // A load that never started counts as done here too, so this step cannot block the sequence
    // either.
    if (!asyncOperation || asyncOperation->isDone()) Advance();
}

// There is no scene to fade away from, so LoadFirst takes the place of the covering steps and only
// the reveal is played.
void SceneLoaderThread::FirstScene() {
    switch (mode) {
        case 0:
            iSceneLoadEvent->LoadFirst();
            Load();
            Advance();
            break;
        case 1:
            if (iSceneLoadEvent->LoadEffectIn()) Advance();
            break;
        case 2:
            iSceneLoadEvent->LoadEnd();
            Advance();
            // End comes after Advance because it puts mode back to 0 for the next run.
            End();
            break;
    }
}

void SceneLoaderThread::FirstSceneAsync() {
    switch (mode) {
        case 0:
            iSceneLoadEvent->LoadFirst();
            LoadAsync();
            Advance();
            break;
        case 1:
            iSceneLoadEvent->LoadEffectIdle();
            AllowActivationWhenReady();
            break;
        // Activation was allowed in the step before; the reveal waits until the scene is fully
        // loaded.
        case 2:
            iSceneLoadEvent->LoadEffectIdle();
            AdvanceWhenLoaded();
            break;
        case 3:
            if (iSceneLoadEvent->LoadEffectIn()) Advance();
            break;
        case 4:
            iSceneLoadEvent->LoadEnd();
            Advance();
            End();
            break;
    }
}

void SceneLoaderThread::ChangeScene() {
    switch (mode) {
        case 0:
            iSceneLoadEvent->LoadStart();
            Advance();
            break;
        case 1:
            // The load happens in the same step in which the effect reports the screen covered, so
            // the old scene is not seen disappearing.
            if (iSceneLoadEvent->LoadEffectOut()) {
                Load();
                Advance();
            }
            break;
        case 2:
            if (iSceneLoadEvent->LoadEffectIdle()) Advance();
            break;
        case 3:
            if (iSceneLoadEvent->LoadEffectIn()) Advance();
            break;
        case 4:
            iSceneLoadEvent->LoadEnd();
            Advance();
            End();
            break;
    }
}

void SceneLoaderThread::ChangeSceneAsync() {
    switch (mode) {
        case 0:
            // Loading begins before the cover starts, so it runs on while the screen darkens; the
            // held activation keeps the old scene in place until step 2.
            LoadAsync();
            iSceneLoadEvent->LoadStart();
            Advance();
            break;
        case 1:
            if (iSceneLoadEvent->LoadEffectOut()) Advance();
            break;
        case 2:
            iSceneLoadEvent->LoadEffectIdle();
            AllowActivationWhenReady();
            break;
        case 3:
            iSceneLoadEvent->LoadEffectIdle();
            AdvanceWhenLoaded();
            break;
        case 4:
            if (iSceneLoadEvent->LoadEffectIn()) Advance();
            break;
        case 5:
            iSceneLoadEvent->LoadEnd();
            Advance();
            End();
            break;
    }
}

// Covers the screen and loads, but calls neither LoadEffectIn nor LoadEnd, so the cover stays up
// for other code to remove.
void SceneLoaderThread::OutScene() {
    switch (mode) {
        case 0:
            iSceneLoadEvent->LoadStart();
            Advance();
            break;
        case 1:
            if (iSceneLoadEvent->LoadEffectOut()) {
                Load();
                Advance();
            }
            break;
        case 2:
            End();
            break;
    }
}

// Follows ChangeSceneAsync up to the finished load, then ends with the cover still in place, as
// OutScene does.
void SceneLoaderThread::OutSceneAsync() {
    switch (mode) {
        case 0:
            LoadAsync();
            iSceneLoadEvent->LoadStart();
            Advance();
            break;
        case 1:
            if (iSceneLoadEvent->LoadEffectOut()) Advance();
            break;
        case 2:
            iSceneLoadEvent->LoadEffectIdle();
            AllowActivationWhenReady();
            break;
        case 3:
            iSceneLoadEvent->LoadEffectIdle();
            AdvanceWhenLoaded();
            break;
        case 4:
            End();
            break;
    }
}
