/*
 * Plays a scene switch as a list of small steps, with mode as the index of the step to run.
 * Initialize stores the target and runs the first step at once; after that Update calls the same
 * routine each frame, and RunSteps moves on only when a step returns true. The steps drive the
 * transition effect and start, hold back or watch the load. Each list closes with a step that
 * calls End, which clears the state and deactivates the object.
 */
#include "uikit/SceneLoaderThread.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "uikit/ISceneLoadEvent.h"

void SceneLoaderThread::Initialize(int buildIndex, std::string name, ISceneLoadEvent* effect,
                                   std::function<void()> stepRoutine) {
    sceneBuildIndex = buildIndex;
    sceneName = std::move(name);
    iSceneLoadEvent = effect;
    update = std::move(stepRoutine);
    IsActive = true;
    object()->SetActive(true);
    mode = 0;
    if (update) update();
}

// Runs from inside a step, while update is still executing, so update is not cleared here: that
// would destroy the callable in use. The next Initialize replaces it.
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
    // Held back so that the new scene cannot appear before the effect has covered the old one.
    if (asyncOperation) asyncOperation->allowSceneActivation = false;
}

// Progress of 0.9 is enough: 0.89 waits another frame, 0.9 is let through. Ready is not yet
// loaded, so the lists that use this go on to IdleUntilLoaded.
bool SceneLoaderThread::AllowActivationWhenReady() {
    // A load that could not start (unknown scene) counts as ready, so the switch does not hang.
    if (asyncOperation && asyncOperation->progress() < 0.9f) return false;
    if (asyncOperation) asyncOperation->allowSceneActivation = true;
    return true;
}

bool SceneLoaderThread::Loaded() const {
    return !asyncOperation || asyncOperation->isDone();
}

void SceneLoaderThread::RunSteps(const std::vector<Step>& steps) {
    // A step that calls End must return false, because End has set mode to 0 and a true would
    // raise it to 1.
    if (mode >= 0 && mode < static_cast<int>(steps.size()) && steps[mode](*this)) ++mode;
}

// The steps the switches are made of, one per frame.
struct SceneLoaderSteps {
    static bool First(SceneLoaderThread& t) {
        t.iSceneLoadEvent->LoadFirst();
        t.Load();
        return true;
    }
    static bool FirstAsync(SceneLoaderThread& t) {
        t.iSceneLoadEvent->LoadFirst();
        t.LoadAsync();
        return true;
    }
    static bool Start(SceneLoaderThread& t) {
        t.iSceneLoadEvent->LoadStart();
        return true;
    }
    // The load begins before the cover does, so the time the effect takes is also loading time.
    static bool StartAsync(SceneLoaderThread& t) {
        t.LoadAsync();
        t.iSceneLoadEvent->LoadStart();
        return true;
    }
    static bool Cover(SceneLoaderThread& t) { return t.iSceneLoadEvent->LoadEffectOut(); }
    static bool CoverThenLoad(SceneLoaderThread& t) {
        if (!t.iSceneLoadEvent->LoadEffectOut()) return false;
        t.Load();
        return true;
    }
    static bool Idle(SceneLoaderThread& t) { return t.iSceneLoadEvent->LoadEffectIdle(); }
    // The effect's answer is ignored here; the load alone decides when to go on.
    static bool IdleUntilReady(SceneLoaderThread& t) {
        t.iSceneLoadEvent->LoadEffectIdle();
        return t.AllowActivationWhenReady();
    }
    static bool IdleUntilLoaded(SceneLoaderThread& t) {
        t.iSceneLoadEvent->LoadEffectIdle();
        return t.Loaded();
    }
    static bool Uncover(SceneLoaderThread& t) { return t.iSceneLoadEvent->LoadEffectIn(); }
    static bool Finish(SceneLoaderThread& t) {
        t.iSceneLoadEvent->LoadEnd();
        t.End();
        return false;
    }
    // Ends without LoadEffectIn or LoadEnd, so the effect is left as it was after covering.
    static bool Stop(SceneLoaderThread& t) {
        t.End();
        return false;
    }
};

void SceneLoaderThread::FirstScene() {
    using S = SceneLoaderSteps;
    static const std::vector<Step> steps = {S::First, S::Uncover, S::Finish};
    RunSteps(steps);
}

void SceneLoaderThread::FirstSceneAsync() {
    using S = SceneLoaderSteps;
    static const std::vector<Step> steps = {S::FirstAsync, S::IdleUntilReady, S::IdleUntilLoaded, S::Uncover,
                                            S::Finish};
    RunSteps(steps);
}

// If the cover needs three calls to finish, mode becomes 1 within Initialize, stays there for two
// updates and becomes 2 on the third, which also requests the load.
void SceneLoaderThread::ChangeScene() {
    using S = SceneLoaderSteps;
    static const std::vector<Step> steps = {S::Start, S::CoverThenLoad, S::Idle, S::Uncover, S::Finish};
    RunSteps(steps);
}

void SceneLoaderThread::ChangeSceneAsync() {
    using S = SceneLoaderSteps;
    static const std::vector<Step> steps = {S::StartAsync,      S::Cover,   S::IdleUntilReady,
                                            S::IdleUntilLoaded, S::Uncover, S::Finish};
    RunSteps(steps);
}

void SceneLoaderThread::OutScene() {
    using S = SceneLoaderSteps;
    static const std::vector<Step> steps = {S::Start, S::CoverThenLoad, S::Stop};
    RunSteps(steps);
}

// Waiting for the load before Stop keeps IsActive true until the new scene is in.
void SceneLoaderThread::OutSceneAsync() {
    using S = SceneLoaderSteps;
    static const std::vector<Step> steps = {S::StartAsync, S::Cover, S::IdleUntilReady, S::IdleUntilLoaded,
                                            S::Stop};
    RunSteps(steps);
}
