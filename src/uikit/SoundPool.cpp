/*
 * Turns a JSON text into two lists of loaded audio clips. Load fetches the text and hands it to
 * Parse, which fills both lists through the same helper. Failures are logged, so the caller gets a
 * usable, possibly empty, pool.
 */
#include "uikit/SoundPool.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/platform/AudioBackend.h"

namespace {

// The pool must be a JSON object, since value() throws on other types; Parse checks this first. An
// absent list reads as an empty array and adds no clips. A name listed twice is loaded and added
// twice.
void LoadList(const nlohmann::json& pool, const char* list, eng::AudioBackend& backend,
              SoundPool::ClipList& clips) {
    const nlohmann::json& names = pool.value(list, nlohmann::json::array());
    const nlohmann::json& files = pool.value("files", nlohmann::json::object());
    if (!names.is_array()) {
        eng::Log::Error(std::string("SoundPool: \"") + list + "\" is not a list of clip names");
        return;
    }
    for (const nlohmann::json& entry : names) {
        if (!entry.is_string()) continue;
        const std::string name = entry.get<std::string>();
        // When "files" is not an object, find() returns end(), so each name is reported as having
        // no file.
        auto file = files.find(name);
        if (file == files.end() || !file->is_string()) {
            eng::Log::Error("SoundPool: no file given for the clip \"" + name + "\"");
            continue;
        }
        const std::string path = (eng::Resources::Root() / file->get<std::string>()).string();
        eng::ClipLoadResult loaded = backend.LoadClip(path);
        if (!loaded) {
            eng::Log::Error("SoundPool: the clip \"" + name + "\" did not load: " + loaded.error);
            continue;
        }
        clips.push_back(loaded.clip);
    }
}

}  // namespace

SoundPool SoundPool::Load(eng::AudioBackend& backend) {
    std::optional<std::string> text = eng::Resources::LoadText("SoundPool");
    if (!text) {
        eng::Log::Error("SoundPool: the resource \"SoundPool\" is missing; the game runs without sound");
        return {};
    }
    return Parse(*text, backend);
}

SoundPool SoundPool::Parse(std::string_view text, eng::AudioBackend& backend) {
    SoundPool pool;
    // With exceptions off, malformed text gives a discarded value, which is not an object and
    // fails the check below.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        eng::Log::Error("SoundPool: the pool is not a JSON object; the game runs without sound");
        return pool;
    }
    LoadList(json, "bgm", backend, pool._bgm);
    LoadList(json, "se", backend, pool._se);
    return pool;
}

std::shared_ptr<const eng::AudioClip> SoundPool::FindBgm(std::string_view name) const {
    for (const auto& clip : _bgm) {
        if (clip->Name() == name) return clip;
    }
    return nullptr;
}
