/*
 * Turns a clip and a time into a pose of curve values and sprite names, each tagged with its
 * object's path.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace eng {

// With keys at 0, 0.5 and 1, time 0.7 gives the sprite of the key at 0.5.
const std::string& SpriteBinding::SpriteAt(float time) const {
    static const std::string kNone;
    if (keys.empty()) return kNone;
    const SpriteKey* chosen = &keys.front();
    for (const SpriteKey& key : keys) {
        if (key.time > time) break;
        chosen = &key;
    }
    return chosen->sprite;
}

AnimationPose AnimationClip::Sample(float time) const {
    AnimationPose pose;
    SampleInto(time, pose);
    return pose;
}

// Appends to the pose without clearing it, so a caller reusing one empties it first.
void AnimationClip::SampleInto(float time, AnimationPose& pose) const {
    // The inner max keeps a negative length from giving clamp a reversed range, which is undefined
    // behaviour.
    float t = std::clamp(time, 0.0f, std::max(length, 0.0f));
    for (const CurveBinding& binding : curves)
        pose.values.push_back({binding.path, binding.property, binding.curve.Evaluate(t)});
    for (const SpriteBinding& binding : sprites)
        if (!binding.keys.empty()) pose.sprites.push_back({binding.path, binding.SpriteAt(t)});
}

float AnimationClip::ContentLength() const {
    float end = 0.0f;
    for (const CurveBinding& binding : curves) end = std::max(end, binding.curve.EndTime());
    for (const SpriteBinding& binding : sprites)
        if (!binding.keys.empty()) end = std::max(end, binding.keys.back().time);
    return end;
}

}  // namespace eng
