#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

namespace eng {

// Reads clips and animator controllers from their JSON form.
//
// A clip:
//   {"name": "Pop", "length": 0.25, "loop": false,
//    "curves": [{"path": "Frame", "property": "scale", "tangent": "smooth",
//                "keys": [[0, 0.6], [0.25, 1.0]]}],
//    "sprites": [{"path": "Icon", "keys": [[0, "item_0"], [0.1, "item_1"]]}]}
// "property" is one of the AnimProperty names, or "scale" for all three scale axes. A key is
// [time, value], [time, value, inTangent, outTangent], or {"time", "value", "in", "out", "tangent"}.
// "tangent" is "smooth" (default), "linear" or "constant"; "active" curves default to "constant".
// "length" defaults to the last key's time.
//
// A controller:
//   {"name": "Rabbit", "defaultState": "In",
//    "states": [{"name": "In", "clip": {...} or "Animation/Clips/RabbitIn", "speed": 1,
//                "loop": false, "next": "Idle", "exitTime": 1, "transition": 0.1}]}
// A state's "loop" defaults to its clip's. A file holding a bare clip reads as a controller with one
// state named after the clip.
class AnimationLoader {
  public:
    // Gives the clip stored under a resource name, or null.
    using ClipResolver = std::function<std::shared_ptr<const AnimationClip>(const std::string& name)>;

    static std::shared_ptr<AnimationClip> ParseClip(const nlohmann::json& json, std::string& error);
    static std::shared_ptr<AnimatorController> ParseController(const nlohmann::json& json,
                                                               const ClipResolver& resolveClip,
                                                               std::string& error);
    // Parses text holding either form.
    static std::shared_ptr<AnimatorController> ParseControllerText(std::string_view text,
                                                                   const ClipResolver& resolveClip,
                                                                   std::string& error);
};

}  // namespace eng
