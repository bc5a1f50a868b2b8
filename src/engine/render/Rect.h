#pragma once

#include <algorithm>

namespace eng {

// An axis-aligned rectangle; in the interface, canvas units from the canvas's top-left, y downwards.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float Right() const { return x + width; }
    float Bottom() const { return y + height; }
    bool Contains(float px, float py) const { return px >= x && px < Right() && py >= y && py < Bottom(); }
    // The overlap of two rectangles (zero-sized when they do not meet).
    Rect Intersect(const Rect& o) const {
        const float left = std::max(x, o.x), top = std::max(y, o.y);
        const float right = std::min(Right(), o.Right()), bottom = std::min(Bottom(), o.Bottom());
        return Rect{left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace eng
