#pragma once

#include <optional>
#include <string>

#include "engine/anim/AnimProperty.h"

namespace eng {

// What a clip writes into: objects addressed by a path of child names below the animated object
// ("" is the object itself, "Frame/Icon" a grandchild). Unknown paths and properties are ignored.
class AnimationTarget {
  public:
    virtual ~AnimationTarget() = default;
    // The current value, when the path and property exist (used to blend from where things are).
    virtual std::optional<float> GetFloat(const std::string& path, AnimProperty property) = 0;
    virtual void SetFloat(const std::string& path, AnimProperty property, float value) = 0;
    virtual void SetSprite(const std::string& path, const std::string& spriteName) = 0;
};

}  // namespace eng
