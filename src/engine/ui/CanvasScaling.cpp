/*
 * Turns a screen size and a design size into one scale factor, from which the canvas size and both
 * point conversions follow by division or multiplication.
 */
#include "engine/ui/CanvasScaling.h"

#include <algorithm>
#include <cmath>

namespace eng {

CanvasScaling::CanvasScaling(glm::vec2 referenceResolution, float matchWidthOrHeight)
    : reference_(referenceResolution), match_(std::clamp(matchWidthOrHeight, 0.0f, 1.0f)) {}

CanvasScaling CanvasScaling::Expand(glm::vec2 referenceResolution) {
    CanvasScaling scaling(referenceResolution, 0.5f);
    scaling.expand_ = true;
    return scaling;
}

float CanvasScaling::ScaleFactor() const {
    // Without positive sizes the divisions and logarithms below give no usable scale, so 1 stands
    // in.
    if (screen_.x <= 0.0f || screen_.y <= 0.0f || reference_.x <= 0.0f || reference_.y <= 0.0f) return 1.0f;
    // A 1440 x 1280 screen and a 720 x 1280 design give min(2, 1) = 1, so the canvas is 1440 x
    // 1280.
    if (expand_) return std::min(screen_.x / reference_.x, screen_.y / reference_.y);
    float logWidth = std::log2(screen_.x / reference_.x);
    float logHeight = std::log2(screen_.y / reference_.y);
    // The same screen at match 0.5 has logarithms 1 and 0, giving 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match_);
}

glm::vec2 CanvasScaling::CanvasSize() const {
    return screen_ / ScaleFactor();
}

glm::vec2 CanvasScaling::ScreenToCanvas(glm::vec2 screenPoint) const {
    float scale = ScaleFactor();
    return screenPoint / scale;
}

glm::vec2 CanvasScaling::CanvasToScreen(glm::vec2 canvasPoint) const {
    float scale = ScaleFactor();
    return canvasPoint * scale;
}

}  // namespace eng
