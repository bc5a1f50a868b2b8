/*
 * Checks the arithmetic that places UI rectangles and scales the canvas, without a scene or
 * renderer. RectLayout turns a parent rectangle and anchoring values into a pivot position and a
 * rectangle around that pivot. CanvasScaling is given a design size, then a screen size, and
 * yields the scale factor and the canvas size in units. Expected values are exact where the
 * arithmetic allows, and near matches elsewhere.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/CanvasScaling.h"
#include "engine/ui/RectLayout.h"

using namespace eng;

namespace {
// The design canvas as a parent, measured from its centre pivot.
const UiRect kCanvas{-360, -640, 720, 1280};
}  // namespace

TEST(RectLayout, PlacesElementsByAnchorsPivotAndSize) {
    struct Case {
        const char* what;
        RectAnchoring anchoring;
        UiRect expectedInParent;
    };
    // Anchoring values are given as the two anchors, pivot, offset and size delta. For the
    // top-left pivot case, the anchor is at (0, 640), the offset moves the pivot to (10, 620), and
    // the 104-high box hangs below it from y 516. Where the anchors are apart, the size delta is
    // added to the span between them: 720 - 40 = 680.
    const Case cases[] = {
        {"centred fixed size",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}},
         {-50, -25, 100, 50}},
        {"stretched full", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, kCanvas},
        {"stretched with margins",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}},
         {-340, -620, 680, 1240}},
        {"top-left pivot at top edge",
         {{0.5f, 1}, {0.5f, 1}, {0, 1}, {10, -20}, {200, 104}},
         {10, 516, 200, 104}},
        {"bottom strip", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 120}}, {-360, -610, 720, 120}},
        {"pivot off centre moves the rect",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {0, 0}, {100, 100}},
         {-100, 0, 100, 100}},
    };
    for (const Case& c : cases) {
        RectPlacement placement = RectLayout::Place(kCanvas, c.anchoring);
        EXPECT_EQ(placement.InParent(), c.expectedInParent) << c.what;
    }
}

TEST(RectLayout, LocalRectIsMeasuredFromThePivot) {
    RectPlacement placement = RectLayout::Place(kCanvas, {{0, 1}, {0, 1}, {0, 1}, {20, -20}, {300, 100}});
    // The parent's top-left corner (-360, 640) plus the offset (20, -20).
    EXPECT_EQ(placement.pivotPosition, glm::vec2(-340, 620));
    // With the pivot at the top left, the box extends downwards, hence y from -100 to 0.
    EXPECT_EQ(placement.localRect, (UiRect{0, -100, 300, 100}));
}

TEST(RectLayout, SizeDeltaForKeepsAnchors) {
    RectAnchoring anchoring{{0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 0}, {0, 50}};
    glm::vec2 delta = RectLayout::SizeDeltaFor(kCanvas, anchoring, {700, 80});
    // The anchors span the full 720 width and no height, so 700 - 720 = -20 and 80 - 0 = 80.
    EXPECT_EQ(delta, glm::vec2(-20, 80));
    anchoring.sizeDelta = delta;
    EXPECT_EQ(RectLayout::Place(kCanvas, anchoring).localRect.Size(), glm::vec2(700, 80));
}

TEST(CanvasScaling, FitsTheDesignCanvasToScreens) {
    struct Case {
        glm::vec2 screen;
        float match;
        float scale;
        glm::vec2 canvas;
    };
    // Match 0 uses the width ratio and 1 the height ratio. In the last case the ratios are 2 and
    // 1, and halfway between gives sqrt(2), not 1.5, so the blend is geometric. Canvas size is the
    // screen divided by the scale: 2400 / 1.5 = 1600.
    const Case cases[] = {
        {{720, 1280}, 0.5f, 1.0f, {720, 1280}},
        {{1080, 1920}, 0.5f, 1.5f, {720, 1280}},
        {{1080, 2400}, 0.0f, 1.5f, {720, 1600}},    // tall phone matching width: more height
        {{1080, 2400}, 1.0f, 1.875f, {576, 1280}},  // matching height: less width
        {{1440, 1280}, 0.5f, std::sqrt(2.0f), {1440 / std::sqrt(2.0f), 1280 / std::sqrt(2.0f)}},
    };
    for (const Case& c : cases) {
        CanvasScaling scaling({720, 1280}, c.match);
        scaling.SetScreenSize(c.screen);
        EXPECT_NEAR(scaling.ScaleFactor(), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(scaling.CanvasSize().x, c.canvas.x, 1e-2f);
        EXPECT_NEAR(scaling.CanvasSize().y, c.canvas.y, 1e-2f);
    }
}

TEST(CanvasScaling, ConvertsScreenPixelsToCanvasUnits) {
    CanvasScaling scaling({720, 1280}, 0.5f);
    scaling.SetScreenSize({1080, 1920});
    EXPECT_EQ(scaling.ScreenToCanvas({0, 0}), glm::vec2(0, 0));
    EXPECT_EQ(scaling.ScreenToCanvas({1080, 1920}), glm::vec2(720, 1280));
    // At a scale of 1.5, 540 / 1.5 = 360 and 480 / 1.5 = 320.
    EXPECT_EQ(scaling.ScreenToCanvas({540, 480}), glm::vec2(360, 320));
    EXPECT_EQ(scaling.CanvasToScreen({360, 320}), glm::vec2(540, 480));
    scaling.SetScreenSize({0, 0});  // a minimised window must not divide by zero
    EXPECT_FLOAT_EQ(scaling.ScaleFactor(), 1.0f);
}

TEST(CanvasScaling, ExpandFitsTheWholeDesignInsideAnyScreen) {
    struct Case {
        glm::vec2 screen;
        float scale;
        glm::vec2 canvas;
    };
    // Expand takes the smaller ratio. For 1536 x 2048 these are 2.13 and 1.6, so 1.6 is used and
    // the width becomes 1536 / 1.6 = 960 units.
    const Case cases[] = {
        {{720, 1280}, 1.0f, {720, 1280}},
        {{1080, 2340}, 1.5f, {720, 1560}},  // a tall phone: the width fits, more height
        {{1536, 2048}, 1.6f, {960, 1280}},  // a tablet: the height fits, more width
        {{1080, 1920}, 1.5f, {720, 1280}},
    };
    for (const Case& c : cases) {
        CanvasScaling scaling = CanvasScaling::Expand({720, 1280});
        scaling.SetScreenSize(c.screen);
        EXPECT_NEAR(scaling.ScaleFactor(), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(scaling.CanvasSize().x, c.canvas.x, 1e-2f);
        EXPECT_NEAR(scaling.CanvasSize().y, c.canvas.y, 1e-2f);
    }
}
