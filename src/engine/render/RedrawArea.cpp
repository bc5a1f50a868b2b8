/*
 * Gathers everything added into one low and high corner in unclamped float pixels, plus a flag for
 * the whole picture that, once set, overrides them. Rounding, margin and clamping wait until Rect,
 * on which Whole and Share are built, so they are applied once however many shapes were added.
 */
#include "engine/render/RedrawArea.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace eng {

RedrawArea::RedrawArea(int width, int height, int margin) : width_(width), height_(height), margin_(margin) {}

void RedrawArea::AddPoints(const glm::mat4& viewProjection, std::span<const glm::vec3> points) {
    for (const glm::vec3& point : points) {
        // The comparison is negated so that a NaN w also counts as unplaceable.
        const glm::vec4 clip = viewProjection * glm::vec4(point, 1.0f);
        // Behind or at the eye the projection folds over: no rectangle holds what lies there.
        if (!(clip.w > 1e-6f) || !std::isfinite(clip.x) || !std::isfinite(clip.y)) {
            whole_ = true;
            return;
        }
        // Maps -1..1 to pixels: in a picture 200 wide, x / w = 0.5 gives (0.25 + 0.5) * 200 = 150.
        // Points outside the picture keep their position until Rect clamps them.
        const glm::vec2 pixel = (glm::vec2(clip.x, clip.y) / clip.w * 0.5f + 0.5f) *
                                glm::vec2(static_cast<float>(width_), static_cast<float>(height_));
        any_ = true;
        low_ = glm::min(low_, pixel);
        high_ = glm::max(high_, pixel);
    }
}

void RedrawArea::AddBox(const glm::mat4& viewProjection, const glm::mat4& world, const glm::vec3& low,
                        const glm::vec3& high) {
    std::array<glm::vec3, 8> corners;
    // Bits 0, 1 and 2 of the number pick high or low for x, y and z; corner 5 is high x, low y,
    // high z.
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 local{(corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y,
                              (corner & 4) ? high.z : low.z};
        corners[corner] = glm::vec3(world * glm::vec4(local, 1.0f));
    }
    AddPoints(viewProjection, corners);
}

void RedrawArea::Add(const PixelRect& rect) {
    if (rect.width <= 0 || rect.height <= 0) return;
    // Shrunk by the margin that Rect adds back, so an exact rectangle comes out unchanged: x 10,
    // width 20, margin 2 stores 12 to 28 and returns 10 to 30.
    any_ = true;
    low_ =
        glm::min(low_, glm::vec2(static_cast<float>(rect.x + margin_), static_cast<float>(rect.y + margin_)));
    high_ = glm::max(high_, glm::vec2(static_cast<float>(rect.x + rect.width - margin_),
                                      static_cast<float>(rect.y + rect.height - margin_)));
}

PixelRect RedrawArea::Rect() const {
    if (whole_) return {0, 0, width_, height_};
    if (Empty()) return {};
    // Whole pixels around the outline, and the margin for what rounds outwards (edges, filtering).
    const auto clampTo = [](float value, int limit) {
        // Clamped before the cast, since converting a float beyond int's range is undefined.
        return static_cast<int>(std::clamp(value, 0.0f, static_cast<float>(limit)));
    };
    const int x0 = clampTo(std::floor(low_.x) - static_cast<float>(margin_), width_);
    const int y0 = clampTo(std::floor(low_.y) - static_cast<float>(margin_), height_);
    const int x1 = clampTo(std::ceil(high_.x) + static_cast<float>(margin_), width_);
    const int y1 = clampTo(std::ceil(high_.y) + static_cast<float>(margin_), height_);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool RedrawArea::Whole() const {
    const PixelRect rect = Rect();
    // Rect never leaves the picture, so equal size means equal position too.
    return rect.width == width_ && rect.height == height_;
}

float RedrawArea::Share() const {
    // A picture without pixels counts as fully covered, which also avoids dividing by zero.
    if (width_ <= 0 || height_ <= 0) return 1.0f;
    const PixelRect rect = Rect();
    return static_cast<float>(rect.width) * static_cast<float>(rect.height) /
           (static_cast<float>(width_) * static_cast<float>(height_));
}

}  // namespace eng
