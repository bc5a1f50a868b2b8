#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "GameSceneFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaling.h"
#include "engine/ui/RectTransform.h"
#include "play/BoardFraming.h"
#include "play/DustGimmick.h"

using gamescene::StageText;
using gamescene::TileSpec;

namespace {

class BoardGesturesTest : public gamescene::GameSceneTest {
  protected:
    // How wide a tile's top face shows, in points of a phone 390 points across (the 9:16 picture
    // spans its width; 720 pixels here).
    static float WidthInPoints(GameController* game, const Piece* piece) {
        const eng::Camera& camera = *game->board.camera3D;
        auto at = [&](float across) {
            return camera.WorldToScreenPoint(piece->transform().TransformPoint(
                {GameController::ScaleX * across, GameController::ScaleY, -GameController::ScaleZ * 0.5f}));
        };
        return std::fabs(at(1.f).x - at(0.f).x) * 390.f / 720.f;
    }
    // A shown dust patch's rectangle on the screen: lowest and highest corner, engine pixels.
    static glm::vec4 PatchOnScreen(GameController* game) {
        for (eng::Object* patch : game->selection.dustGimmick->dustImageList) {
            if (!patch->activeInHierarchy()) continue;
            eng::CanvasScaling scaling = patch->GetComponentInParent<eng::Canvas>()->scaling;
            scaling.SetScreenSize(eng::Canvas::ScreenSize());
            glm::vec2 low(1e9f), high(-1e9f);
            for (glm::vec2 corner : patch->GetComponent<eng::RectTransform>()->WorldCorners()) {
                low = glm::min(low, scaling.CanvasToScreen(corner));
                high = glm::max(high, scaling.CanvasToScreen(corner));
            }
            return {low, high};
        }
        return glm::vec4(0.f);
    }
};

// A board over the grid's whole extent, framed as widely as any board can be (as a board of 200 tiles
// is), has tiles a finger (44 points) wide at 2.5 times on a small phone.
TEST_F(BoardGesturesTest, AtTheWidestFramingTilesAreAFingerWideAtTheLargestZoom) {
    std::vector<TileSpec> tiles;
    for (int z = 0; z < 20; z += 2)
        for (int x = 0; x < 20; x += 2) tiles.push_back({0, z, x});
    GameController* game = OpenStarted(StageText(tiles));
    ASSERT_EQ(BoardFraming::ScaleFor(BoardFraming::Extent(game->board.masterStage)), 0.8f);
    const Piece* middle = game->PieceAt(0, 10, 10);
    ASSERT_NE(middle, nullptr);
    const float fitted = WidthInPoints(game, middle);
    game->gestures.zoom.ZoomAbout(BoardZoom::MaxZoom, {0.f, 0.f});
    game->gestures.Apply();
    const float zoomed = WidthInPoints(game, middle);
    std::printf("tile width on a 390-point phone: %.1f pt fitted, %.1f pt at 2.5x\n", fitted, zoomed);
    EXPECT_LT(fitted, 44.f) << "fitted, the widest board's tiles are too small for a finger";
    EXPECT_GE(zoomed, 44.f);
    EXPECT_NEAR(zoomed / fitted, BoardZoom::MaxZoom, 0.01f) << "the zoom magnifies the picture as a whole";
}

// Dust lies over the tiles: a zoom grows and moves it with the board, so it covers the same tiles and
// zooming never looks under it.
TEST_F(BoardGesturesTest, DustGrowsAndMovesWithTheZoomedBoard) {
    GameController* game = OpenStarted(StageText(gamescene::LooseTiles("AABBCCDD")));
    game->selection.dustGimmick->DispDust();
    // The runner crosses, drops the patch, and the patch grows to its full size.
    Frames(static_cast<int>((DustGimmick::RunTime + DustGimmick::DustScaleTime) * 30) + 5);
    ASSERT_GT(game->selection.dustGimmick->VisibleDustCount(), 0);
    const glm::vec4 fitted = PatchOnScreen(game);
    ASSERT_GT(fitted.z - fitted.x, 0.f);
    const eng::ViewportRect view = game->board.camera3D->rect;
    const glm::vec2 centre =
        glm::vec2(view.x + view.width / 2, view.y + view.height / 2) * glm::vec2(720, 1280);
    game->gestures.zoom.ZoomAbout(2.f, {0.f, 0.f});
    game->gestures.zoom.PanBy({0.3f, -0.2f});
    Frames(1);
    const glm::vec4 zoomed = PatchOnScreen(game);
    const glm::vec2 shift = glm::vec2(0.3f, -0.2f) * glm::vec2(view.width * 720, view.height * 1280) * 0.5f;
    for (int corner = 0; corner < 2; ++corner) {
        const glm::vec2 before(fitted[corner * 2], fitted[corner * 2 + 1]);
        const glm::vec2 expected = centre + (before - centre) * 2.f + shift;
        EXPECT_NEAR(zoomed[corner * 2], expected.x, 1.f);
        EXPECT_NEAR(zoomed[corner * 2 + 1], expected.y, 1.f);
    }
    // Fitted again, it lies where it lay.
    game->gestures.zoom.Fit();
    Frames(1);
    const glm::vec4 back = PatchOnScreen(game);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(back[i], fitted[i], 0.5f);
}

}  // namespace
