#pragma once

#include <vector>

namespace eng {

// How a keyframe's tangents are derived: eased through its neighbours, straight towards them,
// held until the next key, or given explicitly.
enum class TangentMode { Smooth, Linear, Constant, Free };

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    TangentMode mode = TangentMode::Smooth;
};

// A float curve over time made of keyframes joined by cubic Hermite segments; before the first key it
// holds the first value and after the last key the last value.
class AnimationCurve {
  public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Two keys joined by a straight line.
    static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue);
    static AnimationCurve Constant(float value);

    // Keeps the keys sorted by time and recomputes every tangent that is not Free.
    void SetKeys(std::vector<Keyframe> keys);
    const std::vector<Keyframe>& Keys() const { return keys_; }
    bool Empty() const { return keys_.empty(); }
    float StartTime() const;
    float EndTime() const;

    float Evaluate(float time) const;

  private:
    void RecalculateTangents();

    std::vector<Keyframe> keys_;
};

}  // namespace eng
