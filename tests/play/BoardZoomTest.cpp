#include <gtest/gtest.h>

#include "play/BoardZoom.h"

namespace {

constexpr float kNear = 1e-4f;

TEST(BoardZoomTest, ZoomsAboutThePointUnderTheFingerAndClamps) {
    BoardZoom zoom;
    // The point under the finger stays under it.
    const glm::vec2 finger(0.4f, -0.2f);
    const glm::vec2 under = zoom.Fitted(finger);
    zoom.ZoomAbout(2.0f, finger);
    EXPECT_NEAR(zoom.zoom(), 2.0f, kNear);
    EXPECT_NEAR(zoom.Shown(under).x, finger.x, kNear);
    EXPECT_NEAR(zoom.Shown(under).y, finger.y, kNear);
    // No further than 2.5, no smaller than the fitted board.
    zoom.ZoomAbout(10.0f, finger);
    EXPECT_NEAR(zoom.zoom(), BoardZoom::MaxZoom, kNear);
    zoom.ZoomAbout(0.01f, finger);
    EXPECT_NEAR(zoom.zoom(), 1.0f, kNear);
    EXPECT_FALSE(zoom.zoomed());
    EXPECT_EQ(zoom.shift(), glm::vec2(0.0f)) << "at the fitted size nothing can be moved";
    // A factor that is no number changes nothing.
    zoom.ZoomAbout(0.0f, finger);
    EXPECT_NEAR(zoom.zoom(), 1.0f, kNear);
}

TEST(BoardZoomTest, APanNeverShowsBeyondTheFittedPicturesEdges) {
    BoardZoom zoom;
    zoom.ZoomAbout(2.0f, {0, 0});
    zoom.PanBy({5.0f, -5.0f});
    EXPECT_NEAR(zoom.shift().x, 1.0f, kNear);
    EXPECT_NEAR(zoom.shift().y, -1.0f, kNear);
    // The fitted picture's edge lies exactly on the view's edge.
    EXPECT_NEAR(zoom.Shown({-1.0f, 1.0f}).x, -1.0f, kNear);
    EXPECT_NEAR(zoom.Shown({-1.0f, 1.0f}).y, 1.0f, kNear);
    // Zooming out pulls the shift back with it.
    zoom.ZoomAbout(0.75f, {0, 0});
    EXPECT_NEAR(zoom.shift().x, 0.5f, kNear);
    zoom.Fit();
    EXPECT_NEAR(zoom.zoom(), 1.0f, kNear);
    EXPECT_EQ(zoom.shift(), glm::vec2(0.0f));
}

TEST(BoardZoomTest, RevealMovesTheLeastThatBringsAPointInside) {
    BoardZoom zoom;
    zoom.ZoomAbout(2.5f, {0, 0});
    zoom.Reveal({1.3f, 0.2f}, 0.1f);
    EXPECT_NEAR(zoom.shift().x, -0.4f, kNear) << "to 0.9, the edge less the margin";
    EXPECT_NEAR(zoom.shift().y, 0.0f, kNear) << "a point already inside that way stays";
}

}  // namespace
