#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimProperty.h"
#include "engine/anim/AnimationTarget.h"

namespace eng {

// The values a clip (or a blend of two) gives at one moment, ready to be written to a target.
struct AnimationPose {
    struct Value {
        std::string path;
        AnimProperty property;
        float value;
    };
    struct Sprite {
        std::string path;
        std::string sprite;
    };

    std::vector<Value> values;
    std::vector<Sprite> sprites;

    const Value* Find(const std::string& path, AnimProperty property) const;
    const Sprite* FindSprite(const std::string& path) const;
    void Apply(AnimationTarget& target) const;
};

}  // namespace eng
