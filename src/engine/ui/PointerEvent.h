#pragma once

#include <glm/glm.hpp>

namespace eng {

class Canvas;

// One pointer event as widgets receive it; positions in canvas units.
struct PointerEvent {
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    glm::vec2 delta{0.0f};
    float scrollDelta = 0.0f;  // wheel notches, positive away from the user
    Canvas* canvas = nullptr;
};

}  // namespace eng
