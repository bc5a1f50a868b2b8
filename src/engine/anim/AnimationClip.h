#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimProperty.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/AnimationPose.h"

namespace eng {

// One curve driving one property of the object at a path.
struct CurveBinding {
    std::string path;
    AnimProperty property;
    AnimationCurve curve;
};

// A sprite shown from a time on, until the next key.
struct SpriteKey {
    float time = 0.0f;
    std::string sprite;
};

struct SpriteBinding {
    std::string path;
    std::vector<SpriteKey> keys;  // sorted by time

    // The sprite of the last key at or before the time (the first key before it starts).
    const std::string& SpriteAt(float time) const;
};

// A named piece of animation: property curves and sprite swaps over a length in seconds.
class AnimationClip {
  public:
    std::string name;
    float length = 0.0f;
    bool loop = false;
    std::vector<CurveBinding> curves;
    std::vector<SpriteBinding> sprites;

    // Samples at a time in seconds (clamped to [0, length]; the caller wraps looping time).
    AnimationPose Sample(float time) const;
    void SampleInto(float time, AnimationPose& pose) const;
    // The clip's length from its last key when no length was given.
    float ContentLength() const;
};

}  // namespace eng
