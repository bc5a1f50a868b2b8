/*
 * Opens a board on screens of several proportions and compares the camera's rectangle, given in
 * fractions of the screen, with the part the picture should fill. Screen and canvas each hold a
 * size, so both are set before the scene opens and both are put back afterwards. In play the
 * picture is centred between bars; in edit mode it fills the screen.
 */
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "engine/render/Screen.h"
#include "flags/GameFlags.h"

namespace {

using namespace gamescene;

// The board on screens that are not 9:16: a tablet and a tall phone keep the design picture with
// bars, and taps still find the tiles inside it.
class AspectTest : public GameSceneTest {
  protected:
    void TearDown() override {
        eng::Screen::SetSize(720, 1280);
        eng::Canvas::SetScreenSize({720, 1280});
        GameFlags::EditMode = false;
        GameSceneTest::TearDown();
    }
    void UseScreen(int width, int height) {
        eng::Screen::SetSize(width, height);
        eng::Canvas::SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
    }
};

TEST_F(AspectTest, TheBoardKeepsNineBySixteenWithBarsAndTapsStillHit) {
    // 1536x2048 leaves room for a picture 2048 * 9 / 16 = 1152 wide: 1152 / 1536 = 0.75, with
    // 0.125 on either side. 1080x2340 is limited by its width: 1080 * 16 / 9 = 1920 high.
    const struct {
        int width, height;
        eng::ViewportRect expected;
    } screens[] = {
        {720, 1280, {0.f, 0.f, 1.f, 1.f}},
        {1536, 2048, {0.125f, 0.f, 0.75f, 1.f}},
        {1080, 2340, {0.f, (1.f - 1920.f / 2340.f) / 2, 1.f, 1920.f / 2340.f}},
    };
    for (const auto& screen : screens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        UseScreen(screen.width, screen.height);
        GameController* game = OpenStarted(StageText(LooseTiles("AAAA")));
        const eng::ViewportRect rect = game->board.camera3D->rect;
        EXPECT_NEAR(rect.x, screen.expected.x, 1e-4f);
        EXPECT_NEAR(rect.y, screen.expected.y, 1e-4f);
        EXPECT_NEAR(rect.width, screen.expected.width, 1e-4f);
        EXPECT_NEAR(rect.height, screen.expected.height, 1e-4f);
        auto [a, b] = FreePair(game);
        ASSERT_NE(a, nullptr);
        Tap(game, a);
        Tap(game, b);
        // Four tiles less the matched pair.
        EXPECT_EQ(game->board.RemainingCount(), 2) << "the tapped pair went";
    }
}

TEST_F(AspectTest, TheEditorUsesTheWholeScreen) {
    UseScreen(1536, 2048);
    GameFlags::EditMode = true;
    GameController* game = Open({StageText(LooseTiles("AAAA"))});
    Frames(2);
    EXPECT_EQ(game->board.camera3D->rect, (eng::ViewportRect{0.f, 0.f, 1.f, 1.f}));
}

}  // namespace
