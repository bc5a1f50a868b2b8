#include <gtest/gtest.h>

#include "engine/render/AspectFit.h"

namespace {

struct FitCase {
    const char* name;
    float screenWidth, screenHeight;
    eng::ViewportRect expected;
};

// The 9:16 design on common screens: bars at the sides of wider screens, above and below taller ones.
const FitCase Cases[] = {
    {"16:9 landscape", 1920, 1080, {(1 - 0.31640625f) / 2, 0, 0.31640625f, 1}},
    {"9:16 exact", 720, 1280, {0, 0, 1, 1}},
    {"3:4 tablet", 768, 1024, {0.125f, 0, 0.75f, 1}},
    {"1:1 square", 1000, 1000, {0.21875f, 0, 0.5625f, 1}},
    {"21:9 landscape", 2520, 1080, {(1 - 0.24107143f) / 2, 0, 0.24107143f, 1}},
    {"9:21 tall phone", 1080, 2520, {0, (1 - 0.76190476f) / 2, 1, 0.76190476f}},
    {"9:19.5 phone", 1080, 2340, {0, (1 - 0.82051282f) / 2, 1, 0.82051282f}},
};

TEST(AspectFit, NineBySixteenDesignOnScreens) {
    for (const FitCase& c : Cases) {
        SCOPED_TRACE(c.name);
        eng::ViewportRect got = eng::FitAspect(9, 16, c.screenWidth, c.screenHeight);
        EXPECT_NEAR(got.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(got.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(got.width, c.expected.width, 1e-5f);
        EXPECT_NEAR(got.height, c.expected.height, 1e-5f);
        // The fitted picture keeps the design's shape on screen.
        EXPECT_NEAR(got.width * c.screenWidth / (got.height * c.screenHeight), 9.0f / 16.0f, 1e-4f);
    }
}

TEST(AspectFit, LandscapeAndSquareDesigns) {
    // A 16:9 design on a 4:3 landscape screen gets bars above and below.
    eng::ViewportRect wide = eng::FitAspect(16, 9, 1024, 768);
    EXPECT_NEAR(wide.width, 1.0f, 1e-6f);
    EXPECT_NEAR(wide.height, 0.75f, 1e-6f);
    // The same design on a tall phone fills its width.
    eng::ViewportRect tall = eng::FitAspect(16, 9, 1080, 2520);
    EXPECT_NEAR(tall.width, 1.0f, 1e-6f);
    EXPECT_NEAR(tall.height, 1080.0f / 16 * 9 / 2520, 1e-6f);
    // A square design fills a square screen and is centred on others.
    EXPECT_EQ(eng::FitAspect(1, 1, 800, 800), (eng::ViewportRect{0, 0, 1, 1}));
    EXPECT_NEAR(eng::FitAspect(1, 1, 1600, 800).width, 0.5f, 1e-6f);
}

TEST(AspectFit, DegenerateSizesGiveTheFullScreen) {
    const float sizes[][4] = {{9, 16, 0, 0}, {9, 16, 0, 1280}, {9, 16, 720, -1}, {0, 16, 720, 1280}};
    for (const auto& s : sizes) {
        EXPECT_EQ(eng::FitAspect(s[0], s[1], s[2], s[3]), (eng::ViewportRect{0, 0, 1, 1}));
    }
}

TEST(AspectFit, ToPixelsRoundsEdgesNotSizes) {
    eng::PixelRect rect = eng::ToPixels(eng::FitAspect(9, 16, 1920, 1080), 1920, 1080);
    EXPECT_EQ(rect.height, 1080);
    EXPECT_EQ(rect.y, 0);
    EXPECT_NEAR(rect.width, 607.5, 1.0);
    EXPECT_NEAR(rect.x + rect.width / 2.0, 960, 1.0);
}

}  // namespace
