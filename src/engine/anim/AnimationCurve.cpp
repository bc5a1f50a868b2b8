/*
 * Stores keyframes in time order and interpolates between them. The constructor and both factories
 * go through SetKeys, which sorts first and derives tangents second, because a tangent depends on
 * which keys are neighbours. Evaluate relies on both steps, finding its segment by binary search
 * and using the stored tangents.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>

namespace eng {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime, float endValue) {
    return AnimationCurve(
        {{startTime, startValue, 0, 0, TangentMode::Linear}, {endTime, endValue, 0, 0, TangentMode::Linear}});
}

AnimationCurve AnimationCurve::Constant(float value) {
    return AnimationCurve({{0.0f, value, 0, 0, TangentMode::Constant}});
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    keys_ = std::move(keys);
    // Stable, so keys sharing a time keep their given order and can form a jump: just before that
    // time the curve nears the first one's value, and from it on it starts at the last one's.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    RecalculateTangents();
}

float AnimationCurve::StartTime() const {
    return keys_.empty() ? 0.0f : keys_.front().time;
}
float AnimationCurve::EndTime() const {
    return keys_.empty() ? 0.0f : keys_.back().time;
}

// Two keys at the same time give 0 instead of a division by zero.
static float Slope(const Keyframe& a, const Keyframe& b) {
    float dt = b.time - a.time;
    return dt > 0.0f ? (b.value - a.value) / dt : 0.0f;
}

void AnimationCurve::RecalculateTangents() {
    const size_t n = keys_.size();
    for (size_t i = 0; i < n; ++i) {
        Keyframe& key = keys_[i];
        const Keyframe* prev = i > 0 ? &keys_[i - 1] : nullptr;
        const Keyframe* next = i + 1 < n ? &keys_[i + 1] : nullptr;
        switch (key.mode) {
            case TangentMode::Free:
                break;
            case TangentMode::Constant:
                key.inTangent = key.outTangent = 0.0f;
                break;
            case TangentMode::Linear:
                key.inTangent = prev ? Slope(*prev, key) : 0.0f;
                key.outTangent = next ? Slope(key, *next) : 0.0f;
                break;
            case TangentMode::Smooth: {
                // End keys ease in and out; inner keys pass through with the slope of their neighbours.
                float tangent = (prev && next && next->time > prev->time)
                                    ? (next->value - prev->value) / (next->time - prev->time)
                                    : 0.0f;
                key.inTangent = key.outTangent = tangent;
                break;
            }
        }
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The early returns above leave a time strictly inside the key range, so there is a key after
    // it and one at or before it, and both upper and upper - 1 can be read.
    auto upper = std::upper_bound(keys_.begin(), keys_.end(), time,
                                  [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *upper;
    const Keyframe& a = *(upper - 1);
    if (a.mode == TangentMode::Constant) return a.value;
    float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    float s = (time - a.time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    // Hermite weights for the two values and two tangents. Tangents are slopes per unit of time,
    // hence the factor dt below. Keys (0, 0) and (2, 10) with flat tangents give s = 0.25 at time
    // 0.5, h01 = 0.15625 and so 1.5625, less than the 2.5 of a straight line.
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace eng
