/*
 * Checks the arithmetic that limits redrawing to part of the picture. Points pass through a matrix
 * into an area that grows from call to call, and the rectangle read back is rounded out to whole
 * pixels, widened by a margin and cut to the picture. The shadow test takes the corner points of a
 * box swept along the light and compares their bounds with where the box's corners land on the
 * ground.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/RedrawArea.h"
#include "engine/render/ShadowReach.h"

namespace {

TEST(RedrawAreaTest, ProjectedPointsGrowToWholePixelsAndStayInsideThePicture) {
    const glm::mat4 identity(1.0f);
    struct Case {
        const char* what;
        std::vector<glm::vec3> points;  // in clip space, w = 1
        eng::PixelRect expected;
    };
    // A 100 x 50 picture, a margin of 2 pixels.
    const std::vector<Case> cases = {
        {"one point", {{0.0f, 0.0f, 0.0f}}, {48, 23, 4, 4}},
        {"a box across the middle", {{-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}}, {23, 10, 54, 30}},
        {"reaching past the edges", {{-2.0f, -0.9f, 0}, {0.1f, 3.0f, 0}}, {0, 0, 57, 50}},
        {"wholly outside", {{2.0f, 2.0f, 0}, {3.0f, 3.0f, 0}}, {100, 50, 0, 0}},
    };
    // The box across the middle spans x 25 to 75 and y 12.5 to 37.5. Rounded outwards and widened
    // by 2 that is 23 to 77 and 10 to 40, hence {23, 10, 54, 30}. The outside case shows that y
    // grows upwards: 2.0 lands at 75 and is cut to 50.
    for (const Case& test : cases) {
        eng::RedrawArea area(100, 50, 2);
        area.AddPoints(identity, test.points);
        EXPECT_EQ(area.Rect(), test.expected) << test.what;
        // Empty tells whether points were added, not whether pixels are covered: the outside case
        // has zero size and is still not empty.
        EXPECT_FALSE(area.Empty()) << test.what;
    }
    eng::RedrawArea none(100, 50, 2);
    EXPECT_TRUE(none.Empty());
    EXPECT_EQ(none.Rect(), eng::PixelRect{});
}

TEST(RedrawAreaTest, APointBehindTheEyeMakesItThePictureWhole) {
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 2.0f, 0.3f, 100.0f);
    eng::RedrawArea area(100, 50, 1);
    const glm::vec3 inFront{0, 0, -5}, behind{0, 0, 5};
    area.AddPoints(projection, std::vector<glm::vec3>{inFront});
    EXPECT_FALSE(area.Whole());
    // This point gets w = -5. Dividing by a negative w would mirror it to a false place in the
    // picture, so the area gives up on a tight rectangle.
    area.AddPoints(projection, std::vector<glm::vec3>{behind});
    EXPECT_TRUE(area.Whole());
    EXPECT_EQ(area.Rect(), (eng::PixelRect{0, 0, 100, 50}));
}

TEST(ShadowReachTest, TheSweepCoversTheShadowOnTheGroundAndEndsThere) {
    // A unit box held above the ground (y = 0) of a world 4 high, the light falling at 45 degrees
    // towards +x: the box's shadow on the ground spans x from 2 to 4.
    const glm::vec3 low{0, 2, 0}, high{1, 3, 1};
    const glm::vec3 direction = glm::normalize(glm::vec3(1, -1, 0));
    const auto corners = eng::ShadowReach::Corners(low, high, direction, {-10, 0, -10}, {10, 4, 10});
    glm::vec3 boundsLow(1e9f), boundsHigh(-1e9f);
    for (const glm::vec3& corner : corners) {
        boundsLow = glm::min(boundsLow, corner);
        boundsHigh = glm::max(boundsHigh, corner);
    }
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 point{(corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y,
                              (corner & 4) ? high.z : low.z};
        EXPECT_EQ(corners[corner], point) << "the box itself comes first";
        // Follows the light until y is 0: the corner at x 1, y 3 drops by 3, moves 3 along x and
        // lands at 4.
        const glm::vec3 onGround = point + direction * (point.y / -direction.y);
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(onGround, boundsLow - 1e-4f)) &&
                    glm::all(glm::lessThanEqual(onGround, boundsHigh + 1e-4f)))
            << "corner " << corner << " falls at x " << onGround.x;
    }
    EXPECT_NEAR(boundsHigh.x, 4.0f, 1e-4f) << "the sweep stops where the last corner meets the ground";
    EXPECT_NEAR(boundsLow.z, 0.0f, 1e-4f) << "no sideways reach";
}

}  // namespace
