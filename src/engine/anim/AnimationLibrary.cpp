#include "engine/anim/AnimationLibrary.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationLoader.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
struct Cache {
    std::recursive_mutex mutex;
    std::string root;
    bool rootSet = false;
    std::map<std::string, std::shared_ptr<const AnimatorController>> controllers;
    std::map<std::string, std::shared_ptr<const AnimationClip>> clips;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// Resource names are relative and never climb out of the resources folder.
bool IsSafeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    std::stringstream parts(name);
    std::string part;
    while (std::getline(parts, part, '/'))
        if (part == ".." || part.empty()) return false;
    return true;
}
}  // namespace

void AnimationLibrary::SetRoot(std::string root) {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    cache.root = std::move(root);
    cache.rootSet = true;
    cache.controllers.clear();
    cache.clips.clear();
}

std::string AnimationLibrary::Root() {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    if (cache.rootSet) return cache.root;
    const char* env = std::getenv("BW_RESOURCES");
    return env && *env ? env : "Resources";
}

void AnimationLibrary::ClearCache() {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    cache.controllers.clear();
    cache.clips.clear();
}

std::string AnimationLibrary::ReadResource(const std::string& name, bool& found) {
    found = false;
    if (!IsSafeName(name)) return {};
    std::ifstream file(Root() + "/" + name + ".json", std::ios::binary);
    if (!file) return {};
    std::ostringstream text;
    text << file.rdbuf();
    found = true;
    return text.str();
}

std::shared_ptr<const AnimationClip> AnimationLibrary::LoadClip(const std::string& name) {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    if (auto it = cache.clips.find(name); it != cache.clips.end()) return it->second;
    bool found = false;
    std::string text = ReadResource(name, found);
    if (!found) {
        Log::Error("Animation clip not found: " + name);
        return nullptr;
    }
    std::string error;
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    std::shared_ptr<const AnimationClip> clip =
        json.is_discarded() ? nullptr : AnimationLoader::ParseClip(json, error);
    if (!clip) {
        Log::Error("Animation clip " + name + " unreadable: " + (error.empty() ? "not valid JSON" : error));
        return nullptr;
    }
    cache.clips[name] = clip;
    return clip;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::LoadController(const std::string& name) {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    if (auto it = cache.controllers.find(name); it != cache.controllers.end()) return it->second;
    bool found = false;
    std::string text = ReadResource(name, found);
    if (!found) {
        Log::Error("Animation not found: " + name);
        return nullptr;
    }
    std::string error;
    std::shared_ptr<const AnimatorController> controller = AnimationLoader::ParseControllerText(
        text, [](const std::string& clipName) { return LoadClip(clipName); }, error);
    if (!controller) {
        Log::Error("Animation " + name + " unreadable: " + error);
        return nullptr;
    }
    cache.controllers[name] = controller;
    return controller;
}

}  // namespace eng
