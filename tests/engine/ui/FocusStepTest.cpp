/*
 * Checks how arrow-key focus picks the next element from a list of points. The result is an index
 * into the candidates, or nullopt when none lies that way. One table measures from the origin to
 * pin down the selection rules, and a grid test checks the same choice from other starting points.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/ui/FocusStep.h"

namespace {

using eng::FocusStep;
using Direction = FocusStep::Direction;

struct Case {
    const char* what;
    std::vector<glm::vec2> candidates;
    Direction direction;
    std::optional<size_t> expected;
};

// From the origin; screen pixels with up as +y.
TEST(FocusStepTest, MovesToTheNearestCandidateThatWay) {
    // Sideways offset costs extra: (30, 40) is 50 away, yet it loses to (60, 0). With (10, 50) the
    // offset is more than twice the 10 ahead, so it does not qualify. The point 0.2 away counts as
    // being on the spot.
    const std::vector<Case> cases = {
        {"the nearer of two in line", {{100, 0}, {50, 0}}, Direction::Right, 1},
        {"nothing that way", {{-40, 0}, {0, 30}}, Direction::Right, std::nullopt},
        {"straight ahead beats nearer but well aside", {{60, 0}, {30, 40}}, Direction::Right, 0},
        {"aside more than twice ahead is not that way", {{10, 50}}, Direction::Right, std::nullopt},
        {"up is +y", {{0, -30}, {0, 30}}, Direction::Up, 1},
        {"down is -y", {{0, -30}, {0, 30}}, Direction::Down, 0},
        {"left", {{-20, 5}, {20, 0}}, Direction::Left, 0},
        {"a point on the spot is never chosen", {{0, 0}, {0.2f, 0}, {80, 0}}, Direction::Right, 2},
        {"a slanted row still counts as level", {{70, -8}, {-70, 8}}, Direction::Right, 0},
        {"no candidates", {}, Direction::Up, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FocusStep::Nearest({0, 0}, c.candidates, c.direction), c.expected) << c.what;
    }
}

TEST(FocusStepTest, MeasuresFromTheGivenPoint) {
    // A grid of tiles 50 apart: from the middle one, each arrow lands on its neighbour that way.
    std::vector<glm::vec2> grid;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) grid.push_back({column * 50.f, row * 50.f});
    // Index is row * 3 + column, so 4 is the tile at (50, 50) and 7 the one above it. The start
    // tile is itself in the list and must be passed over.
    const glm::vec2 middle = grid[4];
    EXPECT_EQ(FocusStep::Nearest(middle, grid, Direction::Right), 5u);
    EXPECT_EQ(FocusStep::Nearest(middle, grid, Direction::Left), 3u);
    EXPECT_EQ(FocusStep::Nearest(middle, grid, Direction::Up), 7u);
    EXPECT_EQ(FocusStep::Nearest(middle, grid, Direction::Down), 1u);
    // From a corner nothing lies beyond the edge.
    EXPECT_EQ(FocusStep::Nearest(grid[8], grid, Direction::Up), std::nullopt);
}

}  // namespace
