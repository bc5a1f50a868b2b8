#pragma once

namespace eng {

// A camera's viewport as fractions of the screen, origin at the bottom-left (x, y, width, height).
struct ViewportRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
    bool operator==(const ViewportRect&) const = default;
};

}  // namespace eng
