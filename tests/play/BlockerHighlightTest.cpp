#include <gtest/gtest.h>

#include <algorithm>

#include "GameSceneFixture.h"
#include "play/BlockerHighlight.h"

using gamescene::StageText;
using gamescene::TileSpec;

namespace {

class BlockerHighlightTest : public gamescene::GameSceneTest {
  protected:
    // A row of three (the middle one flanked), a tile half covered by one on the layer above, and
    // loose tiles to make eight.
    GameController* OpenRowAndStep() {
        std::vector<TileSpec> tiles = {{0, 4, 4},  {0, 4, 6},  {0, 4, 8},   {0, 10, 4},
                                       {1, 10, 5}, {0, 14, 2}, {0, 14, 12}, {0, 0, 14}};
        return OpenStarted(StageText(tiles));
    }
    // Taps a point of a tile's top face, in fractions of its width and depth from its left rear corner.
    void TapAt(GameController* game, Piece* piece, float across, float deep) {
        const glm::vec3 point = piece->transform().TransformPoint(
            {GameController::ScaleX * across, GameController::ScaleY, -GameController::ScaleZ * deep});
        const glm::vec3 screen = game->board.camera3D->WorldToScreenPoint(point);
        eng::Input::FeedPointerDown({screen.x, screen.y});
        Frames(1);
        eng::Input::FeedPointerUp({screen.x, screen.y});
        Frames(1);
    }
    static std::vector<Piece*> Outlined(GameController* game) {
        auto* highlight = game->object()->GetComponent<BlockerHighlight>();
        return highlight ? highlight->Outlined() : std::vector<Piece*>{};
    }
    static int StripsShown(GameController* game) {
        int shown = 0;
        for (const auto& o : game->board.pieceOriginal->parent()->children())
            shown += o->name() == "BlockerOutline" && o->activeSelf();
        return shown;
    }
};

TEST_F(BlockerHighlightTest, TapOnAFlankedTileOutlinesBothNeighboursWithoutPenalty) {
    GameController* game = OpenRowAndStep();
    GameSound::ClearRecord();
    const int erased = game->selection.eraseCount;
    const float before = game->time();

    TapAt(game, game->PieceAt(0, 4, 6), 0.5f, 0.5f);
    std::vector<Piece*> expected = {game->PieceAt(0, 4, 4), game->PieceAt(0, 4, 8)};
    std::vector<Piece*> shown = Outlined(game);
    std::sort(shown.begin(), shown.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(StripsShown(game), 8);
    // No selection, no sound, no erase, and no time taken beyond the two frames of the tap.
    EXPECT_EQ(game->selection.keepPiece, nullptr);
    EXPECT_TRUE(GameSound::Record().empty());
    EXPECT_EQ(game->selection.eraseCount, erased);
    EXPECT_LE(before - game->time(), 2.0f / 30 + 1e-3f);

    // The outline goes after a moment.
    Frames(static_cast<int>(BlockerHighlight::ShowSeconds * 30) + 1);
    EXPECT_TRUE(Outlined(game).empty());
    EXPECT_EQ(StripsShown(game), 0);
}

TEST_F(BlockerHighlightTest, TapOnTheUncoveredPartOfACoveredTileOutlinesTheTileAbove) {
    GameController* game = OpenRowAndStep();
    // The left quarter of the lower tile is not under the upper one.
    TapAt(game, game->PieceAt(0, 10, 4), 0.2f, 0.5f);
    EXPECT_EQ(Outlined(game), std::vector<Piece*>{game->PieceAt(1, 10, 5)});
    EXPECT_EQ(StripsShown(game), 4);
    // A new tap replaces the outline.
    TapAt(game, game->PieceAt(0, 4, 6), 0.5f, 0.5f);
    EXPECT_EQ(Outlined(game).size(), 2u);
    EXPECT_EQ(StripsShown(game), 8);
}

TEST_F(BlockerHighlightTest, OutlinesFollowTheBoardWhileShown) {
    GameController* game = OpenRowAndStep();
    TapAt(game, game->PieceAt(0, 4, 6), 0.5f, 0.5f);
    ASSERT_EQ(StripsShown(game), 8);
    // A blocker taken meanwhile loses its outline.
    game->PieceAt(0, 4, 4)->Erase(false, true);
    Frames(1);
    EXPECT_EQ(StripsShown(game), 4);
    // The board built anew while the outline shows: the outline only ever names tiles of the board
    // that stands, and goes on time.
    game->board.FirstEndAction();
    Frames(1);
    for (Piece* piece : Outlined(game))
        EXPECT_NE(std::find(game->board.pieces.begin(), game->board.pieces.end(), piece),
                  game->board.pieces.end());
    Frames(static_cast<int>(BlockerHighlight::ShowSeconds * 30) + 1);
    EXPECT_EQ(StripsShown(game), 0);
}

TEST_F(BlockerHighlightTest, TapOnAFreeTileSelectsItAndOutlinesNothing) {
    GameController* game = OpenRowAndStep();
    Piece* free = game->PieceAt(0, 4, 4);
    TapAt(game, free, 0.5f, 0.5f);
    EXPECT_EQ(game->selection.keepPiece, free);
    EXPECT_TRUE(Outlined(game).empty());
}

}  // namespace
