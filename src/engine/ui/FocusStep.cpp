#include "engine/ui/FocusStep.h"

#include <cmath>

namespace eng {

namespace {

// Tiles and buttons in one row sit a few pixels apart in height; such a slant still counts as level.
constexpr float kLevel = 0.5f;

}  // namespace

glm::vec2 FocusStep::Unit(Direction direction) {
    switch (direction) {
        case Direction::Up:
            return {0.f, 1.f};
        case Direction::Down:
            return {0.f, -1.f};
        case Direction::Left:
            return {-1.f, 0.f};
        case Direction::Right:
            return {1.f, 0.f};
    }
    return {0.f, 0.f};
}

std::optional<float> FocusStep::Cost(glm::vec2 offset, Direction direction) {
    const glm::vec2 unit = Unit(direction);
    const float along = glm::dot(offset, unit);
    const float across = std::fabs(offset.x * unit.y - offset.y * unit.x);
    // Ahead, and more ahead than aside (within 63 degrees of the arrow).
    if (along <= kLevel || across > 2.f * along) return std::nullopt;
    return along + 2.f * across;
}

std::optional<size_t> FocusStep::Nearest(glm::vec2 from, const std::vector<glm::vec2>& candidates,
                                         Direction direction) {
    std::optional<size_t> best;
    float bestCost = 0.f;
    for (size_t i = 0; i < candidates.size(); ++i) {
        std::optional<float> cost = Cost(candidates[i] - from, direction);
        if (!cost) continue;
        if (!best || *cost < bestCost) {
            best = i;
            bestCost = *cost;
        }
    }
    return best;
}

}  // namespace eng
