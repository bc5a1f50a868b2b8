/*
 * Checks easing functions against a table of expected values and checks that the Back curves leave
 * their range on the way. Each function takes a start, an end and a progress, and progress outside
 * 0 to 1 gives the value at the nearer end. A new curve or edge case needs only another row in the
 * table.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "uikit/Ease.h"

namespace {

// One row: function(start, end, value) should give expected. The field order follows the argument
// order, and end may be below start.
struct EaseCase {
    const char* name;
    float (*function)(float, float, float);
    float start;
    float end;
    // Progress, clamped to 0 to 1 by the function; rows such as 1.7 and -3 rely on that.
    float value;
    float expected;
};

// Expected values worked out by hand from the Penner equations with s = 1.70158.
const EaseCase kCases[] = {
    {"InBack at 0", Ease::InBack, 0.f, 1.f, 0.f, 0.f},
    {"InBack at 0.5", Ease::InBack, 0.f, 1.f, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
    {"InBack at 1", Ease::InBack, 0.f, 1.f, 1.f, 1.f},
    {"InBack below 0 clamps", Ease::InBack, 0.f, 1.f, -0.5f, 0.f},
    {"InBack above 1 clamps", Ease::InBack, 0.f, 1.f, 1.7f, 1.f},
    {"InBack over a range", Ease::InBack, 2.f, 6.f, 0.5f, 4.f * 0.25f * (2.70158f * 0.5f - 1.70158f) + 2.f},
    {"OutBack at 0", Ease::OutBack, 0.f, 1.f, 0.f, 0.f},
    {"OutBack at 0.5", Ease::OutBack, 0.f, 1.f, 0.5f, 0.25f * (2.70158f * -0.5f + 1.70158f) + 1.f},
    {"OutBack at 1", Ease::OutBack, 0.f, 1.f, 1.f, 1.f},
    {"OutBack below 0 clamps", Ease::OutBack, 0.f, 1.f, -3.f, 0.f},
    {"OutBack above 1 clamps", Ease::OutBack, 0.f, 1.f, 2.f, 1.f},
    {"OutBack downwards", Ease::OutBack, 0.f, -1200.f, 0.5f,
     -1200.f * (0.25f * (2.70158f * -0.5f + 1.70158f) + 1.f)},
    {"InOutQuart at 0", Ease::InOutQuart, 0.f, 1.f, 0.f, 0.f},
    {"InOutQuart at 0.25", Ease::InOutQuart, 0.f, 1.f, 0.25f, 0.5f * 0.0625f},
    {"InOutQuart at 0.5", Ease::InOutQuart, 0.f, 1.f, 0.5f, 0.5f},
    {"InOutQuart at 0.75", Ease::InOutQuart, 0.f, 1.f, 0.75f, -0.5f * (0.0625f - 2.f)},
    {"InOutQuart at 1", Ease::InOutQuart, 0.f, 1.f, 1.f, 1.f},
    {"InOutQuart clamps", Ease::InOutQuart, 1200.f, 0.f, 1.5f, 0.f},
    {"Linear clamps", Ease::Linear, 0.8f, 1.f, 2.f, 1.f},
};

TEST(EaseTest, FollowsTheEquationsAndClampsTheProgress) {
    for (const EaseCase& c : kCases) {
        // The name identifies the failing row, since they share this line. For the downward row,
        // near -1305, neighbouring floats lie about 0.00012 apart, so the tolerance there amounts
        // to exact equality.
        EXPECT_NEAR(c.function(c.start, c.end, c.value), c.expected, 1e-5f) << c.name;
    }
}

TEST(EaseTest, BackCurvesOvershootInsideTheRange) {
    // By the same equation 0.04 * (2.70158 * 0.2 - 1.70158) is about -0.046, and OutBack mirrors
    // it at 0.8 with about 1.046. Clamping the result instead of the progress would flatten both.
    EXPECT_LT(Ease::InBack(0.f, 1.f, 0.2f), 0.f) << "InBack pulls back before the start";
    EXPECT_GT(Ease::OutBack(0.f, 1.f, 0.8f), 1.f) << "OutBack overshoots the end";
}

}  // namespace
