/*
 * Each curve clamps the progress, shapes it with a polynomial and scales the result to the range
 * from start to end.
 */
#include "uikit/Ease.h"

#include <algorithm>

namespace {

float Clamp01(float value) {
    return std::clamp(value, 0.f, 1.f);
}

}  // namespace

float Ease::InBack(float start, float end, float value) {
    value = Clamp01(value);
    const float s = BackOvershoot;
    // Halfway from 0 to 100 this gives about -8.8, so callers must accept values outside the
    // range.
    return (end - start) * value * value * ((s + 1.f) * value - s) + start;
}

float Ease::OutBack(float start, float end, float value) {
    const float u = Clamp01(value) - 1.f;
    const float s = BackOvershoot;
    // The mirror image of InBack: halfway from 0 to 100 it gives about 108.8.
    return (end - start) * (u * u * ((s + 1.f) * u + s) + 1.f) + start;
}

float Ease::InOutQuart(float start, float end, float value) {
    const float v = Clamp01(value) * 2.f;
    const float half = (end - start) / 2.f;
    // Each half covers half the distance: from 0 to 1, progress 0.25 gives 0.03125 and 0.75 gives
    // 0.96875.
    if (v < 1.f) return half * v * v * v * v + start;
    const float w = v - 2.f;
    return -half * (w * w * w * w - 2.f) + start;
}

float Ease::Linear(float start, float end, float value) {
    return start + (end - start) * Clamp01(value);
}
