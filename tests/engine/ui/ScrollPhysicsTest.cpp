/*
 * Drives the scrolling model through drags, flings, wheel steps and direct position changes, and
 * checks where the content ends up. Bounds are set first; then a drag begins, moves and ends, with
 * Update called once per frame to advance time. Releasing leaves a velocity that later updates
 * wear down. In these tests a positive y position means the content has moved up, showing rows
 * further down.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/ScrollPhysics.h"

using namespace eng;

namespace {

constexpr float kFrame = 1.0f / 30.0f;
// 2080 units of rows less the 600 in view leaves 1480.
constexpr float kHidden = 20 * 104.0f - 600.0f;  // how far the stage list can scroll

// A vertical list like the stage select: a 600-unit view and twenty 104-unit rows, top-aligned, so
// position 0 shows the top and position kHidden the bottom.
ScrollPhysics StageList(ScrollMovement movement) {
    ScrollPhysics scroll;
    scroll.settings.movement = movement;
    // The content starts at 600 - 2080 = -1480 so that its top edge meets the view's top at 600.
    scroll.SetBounds({0, 0, 400, 600}, {0, 600 - 20 * 104.0f, 400, 20 * 104.0f}, {0.5f, 1.0f});
    return scroll;
}

// Drags by a distance over some frames, updating like the frame loop does.
void DragBy(ScrollPhysics& scroll, glm::vec2 distance, int frames = 10) {
    glm::vec2 pointer{200, 300};
    scroll.BeginDrag(pointer);
    for (int i = 1; i <= frames; ++i) {
        // The pointer is computed from the start rather than accumulated, so the last frame lands
        // on the full distance.
        scroll.Drag(pointer + distance * (static_cast<float>(i) / frames));
        scroll.Update(kFrame);
    }
}

void RunFor(ScrollPhysics& scroll, float seconds) {
    for (float t = 0; t < seconds; t += kFrame) scroll.Update(kFrame);
}

}  // namespace

TEST(ScrollPhysics, ClampedMovementNeverLeavesTheBounds) {
    struct Case {
        float drag;
        float expected;
    };
    // Dragging down from the top stays at 0, 500 is followed exactly, and 5000 stops at the bottom
    // limit.
    const Case cases[] = {{-300, 0}, {500, 500}, {5000, kHidden}};
    for (const Case& c : cases) {
        ScrollPhysics scroll = StageList(ScrollMovement::Clamped);
        DragBy(scroll, {0, c.drag});
        EXPECT_FLOAT_EQ(scroll.Position().y, c.expected) << c.drag;
        scroll.EndDrag();
        RunFor(scroll, 3.0f);
        EXPECT_GE(scroll.Position().y, 0.0f);
        EXPECT_LE(scroll.Position().y, kHidden);
    }
}

TEST(ScrollPhysics, ElasticOvershootStretchesAndEasesBack) {
    ScrollPhysics scroll = StageList(ScrollMovement::Elastic);
    DragBy(scroll, {0, -300});
    float overshoot = scroll.Position().y;
    EXPECT_LT(overshoot, 0.0f);
    EXPECT_GT(overshoot, -300.0f);  // follows the finger less past the edge
    // A 300-unit pull past the edge of a 600-unit view is shortened by RubberBand, and the sign is
    // negative because the pull is beyond the top.
    EXPECT_NEAR(overshoot, -ScrollPhysics::RubberBand(300, 600), 1e-3f);
    scroll.EndDrag();
    float previous = overshoot;
    float largestStep = 0.0f;
    // Thirty frames make one second, by the end of which the list must have settled.
    for (int frame = 0; frame < 30; ++frame) {
        scroll.Update(kFrame);
        float y = scroll.Position().y;
        EXPECT_GE(y, previous - 1e-4f) << "the return never turns back";
        largestStep = std::max(largestStep, y - previous);
        previous = y;
    }
    EXPECT_NEAR(scroll.Position().y, 0.0f, 1e-3f);
    EXPECT_LT(largestStep, -overshoot * 0.6f) << "no jump back in one frame";
    EXPECT_EQ(scroll.Velocity(), glm::vec2(0, 0));
}

TEST(ScrollPhysics, FlingDeceleratesAndStopMovementEndsIt) {
    ScrollPhysics scroll = StageList(ScrollMovement::Elastic);
    // Starting at 400 and dragging 200 stays well clear of both edges, so no spring force affects
    // the measured speed.
    scroll.SetPosition({0, 400});
    // 200 units over 4 frames is 50 per frame, about 1500 units a second.
    DragBy(scroll, {0, 200}, 4);
    scroll.EndDrag();
    float speed = scroll.Velocity().y;
    EXPECT_GT(speed, 500.0f);
    float before = scroll.Position().y;
    scroll.Update(kFrame);
    EXPECT_GT(scroll.Position().y, before);
    EXPECT_LT(scroll.Velocity().y, speed);
    scroll.StopMovement();
    float stopped = scroll.Position().y;
    RunFor(scroll, 1.0f);
    EXPECT_FLOAT_EQ(scroll.Position().y, stopped);

    // Left alone, a fling comes to rest by itself.
    scroll.SetVelocity({0, 300});
    RunFor(scroll, 10.0f);
    EXPECT_EQ(scroll.Velocity(), glm::vec2(0, 0));
}

TEST(ScrollPhysics, FlingIntoAnEdgeBouncesBackInside) {
    ScrollPhysics scroll = StageList(ScrollMovement::Elastic);
    scroll.SetPosition({0, kHidden - 50});
    // At 3000 units a second a frame covers about 100, more than the 50 left before the edge.
    scroll.SetVelocity({0, 3000});
    RunFor(scroll, 0.2f);
    EXPECT_GT(scroll.Position().y, kHidden);  // overshoots the bottom
    RunFor(scroll, 2.0f);
    EXPECT_NEAR(scroll.Position().y, kHidden, 1e-3f);
}

TEST(ScrollPhysics, WheelScrollsWithinBounds) {
    ScrollPhysics scroll = StageList(ScrollMovement::Elastic);
    scroll.Scroll({0, -3});  // wheel down: further down the list
    EXPECT_FLOAT_EQ(scroll.Position().y, 3 * scroll.settings.wheelSensitivity);
    scroll.Scroll({0, 10});
    // The wheel stops at the edge even in Elastic mode, with no overshoot.
    EXPECT_FLOAT_EQ(scroll.Position().y, 0.0f);
    scroll.Scroll({-1000, 0});  // a sideways wheel scrolls a vertical list
    EXPECT_FLOAT_EQ(scroll.Position().y, kHidden);
    EXPECT_FLOAT_EQ(scroll.Position().x, 0.0f);
}

TEST(ScrollPhysics, NormalizedPositionRunsFromBottomToTop) {
    ScrollPhysics scroll = StageList(ScrollMovement::Clamped);
    EXPECT_FLOAT_EQ(scroll.NormalizedPosition(1), 1.0f);
    scroll.SetNormalizedPosition(1, 0.0f);
    EXPECT_FLOAT_EQ(scroll.Position().y, kHidden);
    // 1 is the top and 0 the bottom, so the value runs opposite to the position: 0.5 gives 740.
    scroll.SetNormalizedPosition(1, 0.5f);
    EXPECT_FLOAT_EQ(scroll.Position().y, kHidden / 2);
}

TEST(ScrollPhysics, ContentShorterThanTheViewStaysPut) {
    ScrollPhysics scroll;
    scroll.settings.movement = ScrollMovement::Clamped;
    // The content is 200 high in a 600 view and top-aligned, from y 400 to 600, so there is no
    // distance to scroll.
    scroll.SetBounds({0, 0, 400, 600}, {0, 400, 400, 200}, {0.5f, 1.0f});
    DragBy(scroll, {0, 300});
    EXPECT_FLOAT_EQ(scroll.Position().y, 0.0f);
    EXPECT_FLOAT_EQ(scroll.NormalizedPosition(1), 0.0f);
}

TEST(ScrollPhysics, DisabledAxisAndUnrestrictedMovement) {
    ScrollPhysics scroll = StageList(ScrollMovement::Unrestricted);
    DragBy(scroll, {120, -900});
    EXPECT_FLOAT_EQ(scroll.Position().x, 0.0f);
    // The full 900 is kept, with neither the limit of Clamped nor the shortening of Elastic.
    EXPECT_FLOAT_EQ(scroll.Position().y, -900.0f);
}
