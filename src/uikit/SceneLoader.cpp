/*
 * Funnels the public switches into Run, which turns the kind of switch into a step callback and
 * hands it, with the target scene, to a single SceneLoaderThread. Overloads that take an index
 * pass an empty name and those that take a name pass index 0; the empty name is what selects the
 * index. The runner is kept across scene loads, so it outlives the scene that asked for the
 * switch.
 */
#include "uikit/SceneLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "uikit/SceneLoaderThread.h"

namespace {

eng::Ref<SceneLoaderThread> thread;

}  // namespace

SceneLoaderThread& SceneLoader::Thread() {
    if (!thread) {
        eng::Object* runner = eng::Object::Create("SceneLoaderThread");
        eng::Object::DontDestroyOnLoad(runner);
        thread = runner->AddComponent<SceneLoaderThread>();
        // Left inactive until Initialize activates it, so an idle runner is not stepped.
        runner->SetActive(false);
    }
    return *thread.Get();
}

bool SceneLoader::IsActive() {
    return Thread().IsActive;
}

void SceneLoader::Run(Kind kind, int buildIndex, const std::string& name, ISceneLoadEvent* effect) {
    bool async = kind == Kind::FirstAsync || kind == Kind::ChangeAsync || kind == Kind::OutAsync;
    // First is let through even during a switch; Initialize then replaces the running switch's
    // target, effect and step.
    if (kind != Kind::First && IsActive()) return;
    // The runner is not started on this path, so a load without an effect does not make IsActive
    // true or cause later requests to be dropped.
    if (!effect) {
        eng::SceneManager& scenes = eng::Engine::Current()->scenes();
        if (async) {
            name.empty() ? scenes.LoadSceneAsync(buildIndex) : scenes.LoadSceneAsync(name);
        } else {
            name.empty() ? scenes.LoadScene(buildIndex) : scenes.LoadScene(name);
        }
        return;
    }
    // The runner keeps the effect as a bare pointer until End clears it, so the effect must stay
    // alive for the whole switch.
    SceneLoaderThread& runner = Thread();
    // The callback is stored in the runner itself, so this pointer lasts as long as the callback
    // does.
    SceneLoaderThread* raw = &runner;
    std::function<void()> step;
    switch (kind) {
        case Kind::First:
            step = [raw] { raw->FirstScene(); };
            break;
        case Kind::FirstAsync:
            step = [raw] { raw->FirstSceneAsync(); };
            break;
        case Kind::Change:
            step = [raw] { raw->ChangeScene(); };
            break;
        case Kind::ChangeAsync:
            step = [raw] { raw->ChangeSceneAsync(); };
            break;
        case Kind::Out:
            step = [raw] { raw->OutScene(); };
            break;
        case Kind::OutAsync:
            step = [raw] { raw->OutSceneAsync(); };
            break;
    }
    runner.Initialize(buildIndex, name, effect, std::move(step));
}

void SceneLoader::FirstScene(int buildIndex, ISceneLoadEvent* effect) {
    Run(Kind::First, buildIndex, "", effect);
}
void SceneLoader::FirstScene(const std::string& name, ISceneLoadEvent* effect) {
    Run(Kind::First, 0, name, effect);
}
void SceneLoader::FirstSceneAsync(int buildIndex, ISceneLoadEvent* effect) {
    Run(Kind::FirstAsync, buildIndex, "", effect);
}
void SceneLoader::FirstSceneAsync(const std::string& name, ISceneLoadEvent* effect) {
    Run(Kind::FirstAsync, 0, name, effect);
}
void SceneLoader::ChangeScene(int buildIndex, ISceneLoadEvent* effect) {
    Run(Kind::Change, buildIndex, "", effect);
}
void SceneLoader::ChangeScene(const std::string& name, ISceneLoadEvent* effect) {
    Run(Kind::Change, 0, name, effect);
}
void SceneLoader::ChangeSceneAsync(int buildIndex, ISceneLoadEvent* effect) {
    Run(Kind::ChangeAsync, buildIndex, "", effect);
}
void SceneLoader::ChangeSceneAsync(const std::string& name, ISceneLoadEvent* effect) {
    Run(Kind::ChangeAsync, 0, name, effect);
}
void SceneLoader::OutScene(int buildIndex, ISceneLoadEvent* effect) {
    Run(Kind::Out, buildIndex, "", effect);
}
void SceneLoader::OutScene(const std::string& name, ISceneLoadEvent* effect) {
    Run(Kind::Out, 0, name, effect);
}
void SceneLoader::OutSceneAsync(int buildIndex, ISceneLoadEvent* effect) {
    Run(Kind::OutAsync, buildIndex, "", effect);
}
void SceneLoader::OutSceneAsync(const std::string& name, ISceneLoadEvent* effect) {
    Run(Kind::OutAsync, 0, name, effect);
}
