#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "GameSceneFixture.h"
#include "play/BoardFraming.h"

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

}  // namespace
