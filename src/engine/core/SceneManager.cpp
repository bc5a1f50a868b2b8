/*
 * Keeps the table of scenes and a queue of load requests. LoadScene and LoadSceneAsync only look
 * the scene up and queue it; ApplyPending later works through the queue, and Activate clears the
 * old objects, runs the builder and tells the listeners. Requests hold indexes into scenes_, which
 * stay valid because entries are replaced in place or appended, never removed.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace eng {

void SceneManager::Register(std::string name, int buildIndex, Builder builder) {
    // Registering a known name again keeps its slot, so a load already queued for it will run the
    // new builder.
    int existing = FindByName(name);
    if (existing >= 0) {
        scenes_[existing] = SceneInfo{std::move(name), buildIndex, std::move(builder)};
        return;
    }
    scenes_.push_back(SceneInfo{std::move(name), buildIndex, std::move(builder)});
}

int SceneManager::FindByName(std::string_view name) const {
    for (size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Only names are kept unique, so if two scenes share a build index the one earlier in the table is
// found.
int SceneManager::FindByIndex(int buildIndex) const {
    for (size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i].buildIndex == buildIndex) return static_cast<int>(i);
    }
    return -1;
}

bool SceneManager::HasScene(std::string_view name) const {
    return FindByName(name) >= 0;
}
bool SceneManager::HasScene(int buildIndex) const {
    return FindByIndex(buildIndex) >= 0;
}

bool SceneManager::LoadScene(std::string_view name) {
    int scene = FindByName(name);
    if (scene < 0) {
        Log::Error("Scene \"" + std::string(name) + "\" is not registered; nothing was loaded");
        return false;
    }
    pending_.push_back(Request{scene, nullptr});
    return true;
}

bool SceneManager::LoadScene(int buildIndex) {
    int scene = FindByIndex(buildIndex);
    if (scene < 0) {
        Log::Error("No scene has build index " + std::to_string(buildIndex) + "; nothing was loaded");
        return false;
    }
    pending_.push_back(Request{scene, nullptr});
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    int scene = FindByName(name);
    if (scene < 0) {
        Log::Error("Scene \"" + std::string(name) + "\" is not registered; nothing was loaded");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    // The queue and the caller share the operation, so the caller can follow its progress and hold
    // the activation back.
    pending_.push_back(Request{scene, operation});
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    int scene = FindByIndex(buildIndex);
    if (scene < 0) {
        Log::Error("No scene has build index " + std::to_string(buildIndex) + "; nothing was loaded");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    pending_.push_back(Request{scene, operation});
    return operation;
}

bool SceneManager::LoadSceneNow(std::string_view name) {
    int scene = FindByName(name);
    if (scene < 0) {
        Log::Error("Scene \"" + std::string(name) + "\" is not registered; nothing was loaded");
        return false;
    }
    // Bypasses the queue; requests already pending stay there for the next ApplyPending.
    Activate(scene);
    return true;
}

int SceneManager::AddLoadedListener(LoadedListener listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    // Handles count up from 1 and are not reused, so removing a stale handle cannot hit a newer
    // listener.
    return nextListener_++;
}

void SceneManager::RemoveLoadedListener(int handle) {
    std::erase_if(listeners_, [handle](const auto& entry) { return entry.first == handle; });
}

void SceneManager::ApplyPending() {
    // Loads requested while a scene builds wait for the next frame.
    std::vector<Request> requests;
    requests.swap(pending_);
    size_t next = 0;
    for (; next < requests.size(); ++next) {
        Request& request = requests[next];
        if (request.operation) {
            // A held-back load is visited again on each call and stays at 0.9 or above until it
            // may activate.
            request.operation->progress_ = std::max(request.operation->progress_, 0.9f);
            // A held-back load keeps the ones behind it waiting.
            if (!request.operation->allowSceneActivation) break;
        }
        Activate(request.scene);
        if (request.operation) {
            request.operation->progress_ = 1.f;
            request.operation->done_ = true;
        }
    }
    // Unfinished requests go back in front of those made during this pass. With A, a held B and C
    // queued, and A's builder requesting D, A loads and the queue becomes B, C, D.
    pending_.insert(pending_.begin(), requests.begin() + static_cast<long>(next), requests.end());
}

void SceneManager::Activate(int scene) {
    // Works on a copy because the builder may call Register, which can move or replace the entry
    // while its function is running.
    SceneInfo info = scenes_[scene];
    engine_.DestroySceneObjects();
    activeName_ = info.name;
    activeIndex_ = info.buildIndex;
    engine_.BeginBuild();
    if (info.builder) info.builder();
    engine_.EndBuild();
    // Iterating over a copy lets a listener add or remove listeners. One removed during the loop
    // is still called for this load, and one added is first called for the next.
    auto listeners = listeners_;
    for (auto& [handle, listener] : listeners) listener(activeName_, activeIndex_);
}

}  // namespace eng
