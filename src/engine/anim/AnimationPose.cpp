/*
 * Finds entries in a sampled pose by linear scan and writes the whole pose to a target, floats
 * before sprites.
 */
#include "engine/anim/AnimationPose.h"

namespace eng {

// The result points into the vector, so adding to values may invalidate it.
const AnimationPose::Value* AnimationPose::Find(const std::string& path, AnimProperty property) const {
    for (const Value& v : values)
        if (v.property == property && v.path == path) return &v;
    return nullptr;
}

const AnimationPose::Sprite* AnimationPose::FindSprite(const std::string& path) const {
    for (const Sprite& s : sprites)
        if (s.path == path) return &s;
    return nullptr;
}

void AnimationPose::Apply(AnimationTarget& target) const {
    for (const Value& v : values) target.SetFloat(v.path, v.property, v.value);
    for (const Sprite& s : sprites) target.SetSprite(s.path, s.sprite);
}

}  // namespace eng
