/*
 * Checks when a tile may be taken: nothing lies on any of its cells and at least one of its left
 * and right sides is open. FreeRule::IsFree is asked on bare stages first; then BoardModel is
 * tested through UsePieceCheck, which refreshes the useFlg of the tiles after an erase or a
 * restore. The remaining tests cover the order of the board's tiles, lasting erasure, the counting
 * of free pairs and the detection of broken layouts.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "BoardFixture.h"
#include "board/BoardModel.h"
#include "board/FreeRule.h"

using boardtest::StageWith;
using boardtest::TilePlace;

namespace {

// The name also becomes the test's name, so names must still differ once their spaces are replaced
// by underscores.
struct FreeCase {
    std::string name;
    std::vector<TilePlace> others;  // the tile under test sits at layer 0 (or 1), row 6, column 8
    int dan;
    bool free;
};

class FreeRuleCases : public ::testing::TestWithParam<FreeCase> {};

TEST_P(FreeRuleCases, TileUnderTest) {
    const FreeCase& c = GetParam();
    std::vector<TilePlace> places = c.others;
    places.push_back({c.dan, 6, 8});
    if (c.dan == 1) places.push_back({0, 6, 8});  // a support under a raised tile
    MstStage stage = StageWith(places);
    // The tile covers rows 6 and 7 and columns 8 and 9, so a side is blocked by any filled cell in
    // column 7 or 10 on those rows. A neighbour at row 7, column 10 shares row 7 and blocks; one
    // at row 8 starts too low, and one at column 11 leaves column 10 empty.
    EXPECT_EQ(FreeRule::IsFree(stage, c.dan, 6, 8), c.free) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FreeRuleCases,
    ::testing::Values(
        FreeCase{"alone", {}, 0, true}, FreeCase{"left neighbour only", {{0, 6, 6}}, 0, true},
        FreeCase{"right neighbour only", {{0, 6, 10}}, 0, true},
        FreeCase{"both sides", {{0, 6, 6}, {0, 6, 10}}, 0, false},
        FreeCase{"right neighbour one row down blocks its side", {{0, 6, 6}, {0, 7, 10}}, 0, false},
        FreeCase{"left neighbour one row up blocks its side", {{0, 5, 6}, {0, 6, 10}}, 0, false},
        FreeCase{"neighbours entirely above and below in the same columns", {{0, 4, 8}, {0, 8, 8}}, 0, true},
        FreeCase{"side tiles two rows away never block", {{0, 4, 6}, {0, 8, 10}}, 0, true},
        FreeCase{"gap of one column on the right", {{0, 6, 6}, {0, 6, 11}}, 0, true},
        FreeCase{"tile above on the same cells", {{1, 6, 8}}, 0, false},
        FreeCase{"tile above overlapping one cell", {{1, 7, 9}}, 0, false},
        FreeCase{"tile above overlapping one cell at the top left", {{1, 5, 7}}, 0, false},
        FreeCase{"tile above next to it touches none of its cells", {{1, 6, 10}}, 0, true},
        FreeCase{"a tile two layers up alone does not block", {{2, 6, 8}}, 0, true},
        FreeCase{"a tile one layer down does not block", {{0, 6, 6}, {0, 6, 10}, {0, 8, 8}}, 1, true},
        FreeCase{"raised tile flanked on its own layer",
                 {{1, 6, 6}, {1, 6, 10}, {0, 6, 6}, {0, 6, 10}},
                 1,
                 false}),
    [](const auto& info) {
        std::string name;
        // The test framework accepts only letters, digits and underscores here. The cast is needed
        // because isalnum is undefined for negative char values.
        for (char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(FreeRule, BoardEdgesAreOpenSides) {
    // Columns 0 and 18 (top-left) are never blocked sideways; their inner neighbours are flanked.
    MstStage stage = StageWith({{0, 4, 0}, {0, 4, 2}, {0, 4, 4}, {0, 4, 14}, {0, 4, 16}, {0, 4, 18}});
    // There is no column to the left of 0, so the neighbour at column 2 blocks only one side.
    EXPECT_TRUE(FreeRule::IsFree(stage, 0, 4, 0));
    EXPECT_FALSE(FreeRule::IsFree(stage, 0, 4, 2));
    EXPECT_FALSE(FreeRule::IsFree(stage, 0, 4, 16));
    EXPECT_TRUE(FreeRule::IsFree(stage, 0, 4, 18));
    // Still blocked from above at the edge.
    boardtest::PlaceTile(stage, 1, 4, 18);
    EXPECT_FALSE(FreeRule::IsFree(stage, 0, 4, 18));
    // A tile on the bottom row reads nothing below the grid.
    MstStage bottom = StageWith({{0, 18, 6}, {0, 18, 8}, {0, 18, 10}});
    // The tile covers rows 18 and 19, the last two of the grid.
    EXPECT_FALSE(FreeRule::IsFree(bottom, 0, 18, 8));
    EXPECT_TRUE(FreeRule::IsFree(bottom, 0, 18, 10));
}

TEST(FreeRule, RemovingEitherNeighbourFreesTheTile) {
    // Board order makes the middle tile index 1 and its neighbours 0 and 2.
    for (int removed : {0, 2}) {
        BoardModel board(StageWith({{0, 6, 6}, {0, 6, 8}, {0, 6, 10}}));
        ASSERT_FALSE(board.Tiles()[1].useFlg);
        board.Erase(removed, false, false);
        board.UsePieceCheck();
        EXPECT_TRUE(board.Tiles()[1].useFlg) << "removed tile " << removed;
        // With true as second argument Erase puts the tile back. This works because the first call
        // passed false as its last argument; the next test shows that true there makes the removal
        // final.
        board.Erase(removed, true, false);
        board.UsePieceCheck();
        EXPECT_FALSE(board.Tiles()[1].useFlg) << "restored tile " << removed;
    }
}

TEST(BoardModel, TilesComeInBoardOrderAndPlayerErasedTilesStayErased) {
    BoardModel board(StageWith({{1, 2, 2}, {0, 8, 4}, {0, 2, 10}, {0, 2, 2}}));
    ASSERT_EQ(board.TileCount(), 4);
    // Sorted by layer, then row, then column, whatever order the tiles were placed in. Tile
    // indices depend on this.
    const int expected[4][3] = {{0, 2, 2}, {0, 2, 10}, {0, 8, 4}, {1, 2, 2}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(board.Tiles()[i].pDan, expected[i][0]);
        EXPECT_EQ(board.Tiles()[i].pZ, expected[i][1]);
        EXPECT_EQ(board.Tiles()[i].pX, expected[i][2]);
    }
    board.Erase(2, false, true);
    // The bottom right cell of the tile at row 8, column 4: erasing clears the stage's cells as
    // well as the tile's flag.
    EXPECT_EQ(board.Stage().CellType(0, 9, 5), SlotData::SlotType::None);
    board.Erase(2, true, false);
    EXPECT_FALSE(board.Tiles()[2].acticveFlg);
    EXPECT_EQ(board.HaiNamePieceList(), (std::vector<int>{0, 1, 3}));
}

TEST(BoardModel, UsePieceCheckCountsTilesFreeTilesAndFreePairs) {
    BoardModel board(StageWith({{0, 2, 2}, {0, 2, 8}, {0, 2, 14}, {0, 8, 2}, {0, 8, 4}, {0, 8, 6}}));
    const HaiName faces[] = {HaiName::M1, HaiName::M1, HaiName::M1, HaiName::P1, HaiName::M1, HaiName::P1};
    // Faces are set by hand, so no deal is needed and the pairs are known.
    for (int i = 0; i < 6; ++i) board.Tiles()[i].haiName = faces[i];
    UsePieceCheckResult result = board.UsePieceCheck();
    EXPECT_EQ(result.activeSlotCount, 6);
    EXPECT_EQ(result.freeTiles, (std::vector<int>{0, 1, 2, 3, 5}));  // tile 4 is flanked on both sides
    // Only free tiles are paired: the three free M1 tiles give 3 pairs and the two P1 tiles one.
    // Were tile 4 counted too, M1 alone would give 6.
    EXPECT_EQ(result.sameSlotCount, 4);                              // three M1 pairs, one P1 pair
    EXPECT_EQ(result.sameTiles, (std::vector<int>{0, 1, 2, 3, 5}));
}

TEST(BoardModel, LayoutProblemsAreReportedWithoutBreakingTheBoard) {
    MstStage offGrid;
    // A tile starting in the last column would need column 20, so it is left out of the tile list.
    offGrid.SetCellType(0, 3, 19, SlotData::SlotType::Main);
    BoardModel a(offGrid);
    EXPECT_EQ(a.TileCount(), 0);
    EXPECT_FALSE(a.IsWellFormed());

    MstStage overlapping = StageWith({{0, 2, 2}});
    overlapping.SetCellType(0, 3, 3, SlotData::SlotType::Main);  // a second tile starting inside the first
    overlapping.SetCellType(0, 3, 4, SlotData::SlotType::Sub1);
    overlapping.SetCellType(0, 4, 3, SlotData::SlotType::Sub2);
    overlapping.SetCellType(0, 4, 4, SlotData::SlotType::Sub3);
    BoardModel b(overlapping);
    // The second tile overwrites only the last cell of the first, so both top left cells remain
    // and both tiles are listed.
    EXPECT_EQ(b.TileCount(), 2);
    EXPECT_FALSE(b.IsWellFormed());

    MstStage missingCell = StageWith({{0, 2, 2}});
    missingCell.SetCellType(0, 3, 3, SlotData::SlotType::None);
    EXPECT_FALSE(BoardModel(missingCell).IsWellFormed());
    // Overlap matters only within a layer; a tile may rest half a tile off on the one below.
    EXPECT_TRUE(BoardModel(StageWith({{0, 2, 2}, {1, 3, 3}})).IsWellFormed());
}

}  // namespace
