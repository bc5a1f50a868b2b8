/*
 * Builds clips and animator controllers from JSON, checking the structure on the way.
 * ParseControllerText parses the text for ParseController, which gets each state's clip either
 * inline through ParseClip or by name through the caller's resolver. ParseClip reads curves and
 * sprite tracks key by key with the helpers above it. A failed check writes a message to error and
 * ends the parse with null, so no half-built object is handed out. Some optional fields, such as a
 * state's speed, are more lenient: a value of the wrong type is ignored and the default stays.
 */
#include "engine/anim/AnimationLoader.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace eng {

namespace {

using nlohmann::json;

std::optional<TangentMode> TangentFromName(const std::string& name) {
    if (name == "smooth") return TangentMode::Smooth;
    if (name == "linear") return TangentMode::Linear;
    if (name == "constant") return TangentMode::Constant;
    return std::nullopt;
}

// Leaves out untouched when the value is not a number.
bool ReadNumber(const json& j, float& out) {
    if (!j.is_number()) return false;
    out = j.get<float>();
    return true;
}

// Accepts a key as an array or an object. [0.5, 2] takes the curve's mode, while [0.5, 2, 0, 1]
// brings its own tangents and becomes Free, since RecalculateTangents would overwrite them in the
// other modes.
bool ReadKey(const json& j, TangentMode defaultMode, Keyframe& key, std::string& error) {
    key.mode = defaultMode;
    if (j.is_array()) {
        if ((j.size() != 2 && j.size() != 4) || !ReadNumber(j[0], key.time) || !ReadNumber(j[1], key.value)) {
            error = "a key must be [time, value] or [time, value, in, out]";
            return false;
        }
        if (j.size() == 4) {
            if (!ReadNumber(j[2], key.inTangent) || !ReadNumber(j[3], key.outTangent)) {
                error = "key tangents must be numbers";
                return false;
            }
            key.mode = TangentMode::Free;
        }
        return true;
    }
    if (j.is_object()) {
        if (!j.contains("time") || !ReadNumber(j["time"], key.time) || !j.contains("value") ||
            !ReadNumber(j["value"], key.value)) {
            error = "a key object needs numeric \"time\" and \"value\"";
            return false;
        }
        if (j.contains("tangent")) {
            auto mode =
                j["tangent"].is_string() ? TangentFromName(j["tangent"].get<std::string>()) : std::nullopt;
            if (!mode) {
                error = "unknown tangent in key";
                return false;
            }
            key.mode = *mode;
        }
        // Comes after "tangent" so that explicit slopes win over a named mode. One side is enough;
        // the other stays at 0.
        if (j.contains("in") || j.contains("out")) {
            if ((j.contains("in") && !ReadNumber(j["in"], key.inTangent)) ||
                (j.contains("out") && !ReadNumber(j["out"], key.outTangent))) {
                error = "key tangents must be numbers";
                return false;
            }
            key.mode = TangentMode::Free;
        }
        return true;
    }
    error = "a key must be an array or an object";
    return false;
}

// A field of another type counts as absent and gives the fallback.
std::string StringOr(const json& j, const char* field, const std::string& fallback) {
    auto it = j.find(field);
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

bool ReadCurve(const json& j, AnimationClip& clip, std::string& error) {
    if (!j.is_object() || !j.contains("property") || !j["property"].is_string()) {
        error = "a curve needs a \"property\"";
        return false;
    }
    std::string path = StringOr(j, "path", "");
    std::string propertyName = j["property"].get<std::string>();
    std::vector<AnimProperty> properties;
    if (propertyName == "scale") {
        properties = {AnimProperty::ScaleX, AnimProperty::ScaleY, AnimProperty::ScaleZ};
    } else if (auto property = AnimPropertyFromName(propertyName)) {
        properties = {*property};
    } else {
        error = "unknown property \"" + propertyName + "\"";
        return false;
    }
    // Active switches on at 0.5, so a smooth curve from 0 to 1 would flip it midway between two
    // keys; Constant makes it change at the key itself. The curve's own "tangent" can still
    // override this.
    TangentMode mode = properties[0] == AnimProperty::Active ? TangentMode::Constant : TangentMode::Smooth;
    if (j.contains("tangent")) {
        auto named =
            j["tangent"].is_string() ? TangentFromName(j["tangent"].get<std::string>()) : std::nullopt;
        if (!named) {
            error = "unknown tangent on curve \"" + propertyName + "\"";
            return false;
        }
        mode = *named;
    }
    // An empty list is refused too, so each curve that gets into a clip has at least one key.
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty()) {
        error = "curve \"" + propertyName + "\" has no keys";
        return false;
    }
    std::vector<Keyframe> keys;
    for (const json& k : j["keys"]) {
        Keyframe key;
        if (!ReadKey(k, mode, key, error)) return false;
        keys.push_back(key);
    }
    // The keys may come in any order, as the curve sorts them and works out the tangents.
    AnimationCurve curve(std::move(keys));
    // For "scale" this adds three bindings with the same keys, one for each axis.
    for (AnimProperty property : properties) clip.curves.push_back({path, property, curve});
    return true;
}

// Unlike a curve, a track may have an empty key list; sampling and ContentLength pass over it.
bool ReadSprites(const json& j, AnimationClip& clip, std::string& error) {
    if (!j.is_object() || !j.contains("keys") || !j["keys"].is_array()) {
        error = "a sprite track needs \"keys\"";
        return false;
    }
    SpriteBinding binding{StringOr(j, "path", ""), {}};
    for (const json& k : j["keys"]) {
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_string()) {
            error = "a sprite key must be [time, \"sprite\"]";
            return false;
        }
        binding.keys.push_back({k[0].get<float>(), k[1].get<std::string>()});
    }
    // SpriteAt stops at the first key past the time and ContentLength reads the last key, so both
    // need time order. Of keys sharing a time, the last one in the file is shown.
    std::stable_sort(binding.keys.begin(), binding.keys.end(),
                     [](const SpriteKey& a, const SpriteKey& b) { return a.time < b.time; });
    clip.sprites.push_back(std::move(binding));
    return true;
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationLoader::ParseClip(const json& j, std::string& error) {
    if (!j.is_object()) {
        error = "a clip must be an object";
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name = StringOr(j, "name", "");
    // Anything but a JSON true, such as 1 or "true", leaves the clip not looping.
    if (auto it = j.find("loop"); it != j.end()) clip->loop = it->is_boolean() && it->get<bool>();
    if (auto it = j.find("curves"); it != j.end()) {
        if (!it->is_array()) {
            error = "\"curves\" must be an array";
            return nullptr;
        }
        for (const json& c : *it)
            if (!ReadCurve(c, *clip, error)) return nullptr;
    }
    if (auto it = j.find("sprites"); it != j.end()) {
        if (!it->is_array()) {
            error = "\"sprites\" must be an array";
            return nullptr;
        }
        for (const json& s : *it)
            if (!ReadSprites(s, *clip, error)) return nullptr;
    }
    // Has to follow the curves and sprites it measures. A given "length" then replaces it: with
    // the last key at 1.5 and a length of 2, the final pose holds for the remaining 0.5 seconds.
    clip->length = clip->ContentLength();
    if (auto it = j.find("length"); it != j.end()) {
        if (!it->is_number() || it->get<float>() < 0.0f) {
            error = "\"length\" must be a number of seconds, 0 or more";
            return nullptr;
        }
        clip->length = it->get<float>();
    }
    return clip;
}

std::shared_ptr<AnimatorController> AnimationLoader::ParseController(const json& j,
                                                                     const ClipResolver& resolveClip,
                                                                     std::string& error) {
    if (!j.is_object()) {
        error = "an animation file must hold an object";
        return nullptr;
    }
    auto controller = std::make_shared<AnimatorController>();
    controller->name = StringOr(j, "name", "");
    // A file without "states" is read as a single clip and wrapped in a controller with one state,
    // so a plain clip file can be loaded as a controller.
    if (!j.contains("states")) {
        auto clip = ParseClip(j, error);
        if (!clip) return nullptr;
        AnimatorStateData state;
        state.name = clip->name.empty() ? "Default" : clip->name;
        state.clip = clip;
        state.loop = clip->loop;
        controller->states.push_back(std::move(state));
        return controller;
    }
    if (!j["states"].is_array() || j["states"].empty()) {
        error = "\"states\" must be a non-empty array";
        return nullptr;
    }
    for (const json& s : j["states"]) {
        AnimatorStateData state;
        state.name = s.is_object() ? StringOr(s, "name", "") : "";
        if (state.name.empty()) {
            error = "every state needs a \"name\"";
            return nullptr;
        }
        // Other states and defaultState refer to a state by name, so a name has to be unique.
        if (controller->IndexOf(state.name) >= 0) {
            error = "state \"" + state.name + "\" appears twice";
            return nullptr;
        }
        // The clip is optional; a state without one is kept with a null clip.
        if (auto it = s.find("clip"); it != s.end()) {
            if (it->is_string()) {
                // With no resolver given, a clip named by string counts as not found.
                state.clip = resolveClip ? resolveClip(it->get<std::string>()) : nullptr;
                if (!state.clip) {
                    error = "state \"" + state.name + "\": clip \"" + it->get<std::string>() + "\" not found";
                    return nullptr;
                }
            } else {
                auto clip = ParseClip(*it, error);
                if (!clip) {
                    // Puts the state's name in front of the message from ParseClip, so the log
                    // shows which inline clip failed.
                    error = "state \"" + state.name + "\": " + error;
                    return nullptr;
                }
                state.clip = clip;
            }
        }
        // The clip's setting is the default and a boolean on the state overrides it, so the same
        // clip can loop in one state and play once in another.
        state.loop = state.clip && state.clip->loop;
        if (auto it = s.find("loop"); it != s.end() && it->is_boolean()) state.loop = it->get<bool>();
        if (auto it = s.find("speed"); it != s.end() && it->is_number()) state.speed = it->get<float>();
        state.next = StringOr(s, "next", "");
        if (auto it = s.find("exitTime"); it != s.end() && it->is_number()) state.exitTime = it->get<float>();
        if (auto it = s.find("transition"); it != s.end() && it->is_number())
            state.transitionDuration = it->get<float>();
        controller->states.push_back(std::move(state));
    }
    // Checked only after all states are read, because "next" may name a state further down the
    // file.
    for (const AnimatorStateData& state : controller->states) {
        if (!state.next.empty() && controller->IndexOf(state.next) < 0) {
            error = "state \"" + state.name + "\" goes on to unknown state \"" + state.next + "\"";
            return nullptr;
        }
    }
    // A missing default is no error; the field stays empty. Only a name that matches no state is
    // refused.
    controller->defaultState = StringOr(j, "defaultState", "");
    if (!controller->defaultState.empty() && controller->IndexOf(controller->defaultState) < 0) {
        error = "unknown default state \"" + controller->defaultState + "\"";
        return nullptr;
    }
    return controller;
}

std::shared_ptr<AnimatorController> AnimationLoader::ParseControllerText(std::string_view text,
                                                                         const ClipResolver& resolveClip,
                                                                         std::string& error) {
    // Parses without exceptions, so bad text is reported through error like the other failures.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "not valid JSON";
        return nullptr;
    }
    return ParseController(j, resolveClip, error);
}

}  // namespace eng
