#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

// Where a focus moves when the player presses an arrow: to the nearest of the candidates that lies that
// way on the screen, a step straight ahead counting for less than one off to the side.
class FocusStep {
  public:
    enum class Direction { Up, Down, Left, Right };

    // The unit step of a direction on the screen (pixels, origin bottom left: up is +y).
    static glm::vec2 Unit(Direction direction);
    // The index of the candidate to move to from `from`, or nothing when none lies that way. Points
    // equal to `from` are never chosen.
    static std::optional<size_t> Nearest(glm::vec2 from, const std::vector<glm::vec2>& candidates,
                                         Direction direction);
    // The cost of a move by `offset`: none lies that way (nothing) or along + 2 * across.
    static std::optional<float> Cost(glm::vec2 offset, Direction direction);
};

}  // namespace eng
