/*
 * Turns the image settings into draw commands. Simple images and straight fills add one quad, a
 * nine-slice adds its corners, bounding box and borders, and a partial radial fill goes to
 * AddRadialFill, which adds one quad per vertical strip that has something filled. Corners and uv
 * are cut by the same fractions, so a fill reveals the picture instead of squeezing it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {
glm::vec2 Lerp(glm::vec2 a, glm::vec2 b, float t) {
    return a + (b - a) * t;
}
}  // namespace

void Image::AddCommands(UiDrawList& list, glm::vec4 finalColor) const {
    RectTransform* rect = rectTransform();
    std::array<glm::vec2, 4> corners = rect->WorldCorners();  // bl, tl, tr, br
    UiDrawCommand command;
    command.source = object();
    command.color = finalColor;
    command.sprite = sprite;
    if (type == Type::Sliced) {
        command.kind = UiDrawCommand::Kind::NineSlice;
        // The axis-aligned box around the four corners, which still encloses them when the element
        // is rotated.
        glm::vec2 low = glm::min(glm::min(corners[0], corners[1]), glm::min(corners[2], corners[3]));
        glm::vec2 high = glm::max(glm::max(corners[0], corners[1]), glm::max(corners[2], corners[3]));
        command.rect = {low.x, low.y, high.x - low.x, high.y - low.y};
        command.corners = corners;
        command.border = border;
        list.Add(std::move(command));
        return;
    }
    if (type == Type::Filled) {
        float amount = std::clamp(fillAmount, 0.0f, 1.0f);
        if (amount <= 0.0f) return;
        // A full circle skips the strips and falls through to a single quad with the whole
        // picture; at a full turn the sine used for the strip edges would be about zero.
        if (fillMethod == FillMethod::Radial360 && amount < 1.0f) {
            AddRadialFill(list, command, corners, amount);
            return;
        }
        bool fromEnd = fillOrigin == FillOrigin::End;
        // The filled span along the axis: amount 0.25 gives 0 to 0.25 from Start and 0.75 to 1
        // from End.
        float low = fromEnd ? 1.0f - amount : 0.0f;
        float high = fromEnd ? 1.0f : amount;
        auto [bl, tl, tr, br] = corners;
        if (fillMethod == FillMethod::Radial360) {
            // Full circle: the whole picture.
        } else if (fillMethod == FillMethod::Horizontal) {
            corners = {Lerp(bl, br, low), Lerp(tl, tr, low), Lerp(tl, tr, high), Lerp(bl, br, high)};
            command.uv = {low, 0.0f, high - low, 1.0f};
        } else {
            corners = {Lerp(bl, tl, low), Lerp(bl, tl, high), Lerp(br, tr, high), Lerp(br, tr, low)};
            command.uv = {0.0f, low, 1.0f, high - low};
        }
    }
    command.corners = corners;
    list.Add(std::move(command));
}

void Image::AddRadialFill(UiDrawList& list, const UiDrawCommand& base,
                          const std::array<glm::vec2, 4>& corners, float amount) const {
    // In fractions of the rectangle, centre (0.5, 0.5): a point is filled when its clockwise angle from
    // straight up is below the sweep. Along each vertical strip that is one interval of v.
    const float sweep = amount * 2.0f * 3.14159265f;
    const float sinA = std::sin(sweep), cosA = std::cos(sweep);
    const bool clockwise = fillOrigin == FillOrigin::Start;
    const glm::vec2 bl = corners[0], tl = corners[1], br = corners[3];
    // Built from two edges of the element, so the strips follow its rotation.
    auto at = [&](float u, float v) { return bl + (br - bl) * u + (tl - bl) * v; };
    for (int i = 0; i < kRadialStrips; ++i) {
        float u0 = static_cast<float>(i) / kRadialStrips;
        float u1 = static_cast<float>(i + 1) / kRadialStrips;
        float mid = (u0 + u1) * 0.5f - 0.5f;
        float x = clockwise ? mid : -mid;  // sweep side: +x is where the sweep starts
        float low = 0.0f, high = 0.0f;     // filled v range
        if (x > 0.0f) {
            if (sweep >= 3.14159265f) {
                low = 0.0f, high = 1.0f;
            } else {
                // The edge leaves the centre along (sin, cos), so at x its height is x * cos /
                // sin, and what lies above it is filled. At amount 0.125 and x 0.25 that is 0.25,
                // so v runs from 0.75 to 1.
                float y = sinA > 1e-6f ? x / sinA * cosA : 1e9f;  // where the sweep's edge crosses the strip
                low = std::clamp(0.5f + y, 0.0f, 1.0f), high = 1.0f;
            }
        } else if (sweep > 3.14159265f) {
            // On the far side the part below the edge is filled: at amount 0.75 the cosine is
            // about 0, so v runs from 0 to 0.5.
            float y = sinA < -1e-6f ? x / sinA * cosA : -1e9f;
            low = 0.0f, high = std::clamp(0.5f + y, 0.0f, 1.0f);
        }
        if (high <= low) continue;
        UiDrawCommand strip = base;
        strip.corners = {at(u0, low), at(u0, high), at(u1, high), at(u1, low)};
        strip.uv = {u0, low, u1 - u0, high - low};
        list.Add(std::move(strip));
    }
}

}  // namespace eng
