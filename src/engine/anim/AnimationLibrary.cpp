/*
 * Loads clips and controllers by resource name and caches the parsed results behind one lock. A
 * load looks in its map, then reads the text, parses it through AnimationLoader and stores the
 * result only on success, so a failed name is tried again on the next call. Clips that a
 * controller names are fetched through LoadClip and so share the clip cache.
 */
#include "engine/anim/AnimationLibrary.h"

#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationLoader.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"

namespace eng {

namespace {
struct Cache {
    // Recursive because LoadController holds it while its resolver calls LoadClip, which locks it
    // again on the same thread.
    std::recursive_mutex mutex;
    std::map<std::string, std::shared_ptr<const AnimatorController>> controllers;
    std::map<std::string, std::shared_ptr<const AnimationClip>> clips;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}
}  // namespace

void AnimationLibrary::ClearCache() {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    // Drops only the cache's own references; objects still held elsewhere live on through their
    // shared pointers.
    cache.controllers.clear();
    cache.clips.clear();
}

std::shared_ptr<const AnimationClip> AnimationLibrary::LoadClip(const std::string& name) {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    if (auto it = cache.clips.find(name); it != cache.clips.end()) return it->second;
    std::optional<std::string> text = Resources::LoadText(name);  // logs when missing
    if (!text) return nullptr;
    std::string error;
    // The false turns exceptions off: malformed text gives a discarded value, error stays empty,
    // and the log line supplies its own wording.
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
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
    std::optional<std::string> text = Resources::LoadText(name);
    if (!text) return nullptr;
    std::string error;
    std::shared_ptr<const AnimatorController> controller = AnimationLoader::ParseControllerText(
        *text, [](const std::string& clipName) { return LoadClip(clipName); }, error);
    if (!controller) {
        Log::Error("Animation " + name + " unreadable: " + error);
        return nullptr;
    }
    cache.controllers[name] = controller;
    return controller;
}

}  // namespace eng
