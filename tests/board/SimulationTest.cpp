/*
 * Plays the same deals through two forms of the clear simulation, the cell grid and the compact
 * board, and requires equal results, pair orders and random draws from both. Boards come from a
 * seeded generator or the built-in stages, become a BoardModel, get faces from FaceDealer, and
 * then go to each form with a copy of the same generator state. The later tests drive FaceSearch,
 * where Start comes first, each Step makes one attempt, and a final status stays.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "board/BoardModel.h"
#include "board/CompactBoard.h"
#include "board/FaceDealer.h"
#include "board/FaceSearch.h"
#include "board/GridSimulation.h"
#include "board/StageData.h"
#include "engine/core/LogCapture.h"

using boardtest::PlaceTile;
using boardtest::StageWith;
using SlotType = SlotData::SlotType;

namespace {

// Looks at the four cells of a 2 x 2 tile with its corner at (z, x). The caller keeps z and x at
// 18 or less, so that z + 1 and x + 1 stay on the 20 x 20 layer.
bool FootprintFree(const MstStage& stage, int dan, int z, int x) {
    for (int dz = 0; dz < 2; ++dz) {
        for (int dx = 0; dx < 2; ++dx) {
            if (stage.CellType(dan, z + dz, x + dx) != SlotType::None) return false;
        }
    }
    return true;
}

// A random well-formed board: tiles at any cell (so half offsets of every kind), up to five
// layers, a multiple of 4 tiles, even counts of time and dust tiles, some hidden tiles and now and
// then a stray cell that belongs to no tile.
MstStage RandomStage(eng::Random& random) {
    MstStage stage;
    // Range leaves out its upper bound, so the target runs from 8 to 136 tiles (4 * 2 to 4 * 34)
    // and the layers from 1 to 5.
    int target = 4 * random.Range(2, 35);
    int layers = random.Range(1, 6);
    int placed = 0;
    // One layer of 400 cells holds at most 100 tiles, so a target of 136 cannot be met there; the
    // cap on attempts is what ends the loop then.
    for (int attempt = 0; attempt < 20000 && placed < target; ++attempt) {
        int dan = random.Range(0, layers), z = random.Range(0, 19), x = random.Range(0, 19);
        if (!FootprintFree(stage, dan, z, x)) continue;
        SlotType type = SlotType::Main;
        int roll = random.Range(0, 20);
        if (roll == 0) type = SlotType::Gim3;
        PlaceTile(stage, dan, z, x, type);
        ++placed;
    }
    while (placed % 4 != 0) {
        // Drop the last tile placed in board order until the count is a multiple of 4.
        for (int dan = 9, done = 0; dan >= 0 && !done; --dan) {
            for (int z = 19; z >= 0 && !done; --z) {
                for (int x = 19; x >= 0 && !done; --x) {
                    // The scan relies on IsPiece holding for a tile's corner cell only: from there
                    // the four cells to clear are z to z + 1 and x to x + 1.
                    if (!SlotData::IsPiece(stage.CellType(dan, z, x))) continue;
                    for (int dz = 0; dz < 2; ++dz)
                        for (int dx = 0; dx < 2; ++dx) stage.SetCellType(dan, z + dz, x + dx, SlotType::None);
                    --placed;
                    done = 1;
                }
            }
        }
    }
    // Turn a few ordinary tiles into time and dust pairs.
    int gimmickPairs = random.Range(0, 3);
    // There are at most two rounds: p = 0 makes a Gim1 pair and p = 1 a Gim2 pair, so no type is
    // handed out twice. The undo step below relies on that, as the one cell it finds with `type`
    // must be the one just turned.
    for (int p = 0; p < gimmickPairs; ++p) {
        SlotType type = p % 2 == 0 ? SlotType::Gim1 : SlotType::Gim2;
        int turned = 0;
        for (int tries = 0; tries < 2000 && turned < 2; ++tries) {
            int dan = random.Range(0, layers), z = random.Range(0, 19), x = random.Range(0, 19);
            if (stage.CellType(dan, z, x) != SlotType::Main) continue;
            stage.SetCellType(dan, z, x, type);
            ++turned;
        }
        if (turned == 1) {
            // Keep the count even: turn it back.
            for (int dan = 0; dan < 10; ++dan)
                for (int z = 0; z < 20; ++z)
                    for (int x = 0; x < 20; ++x)
                        if (stage.CellType(dan, z, x) == type && turned == 1) {
                            stage.SetCellType(dan, z, x, SlotType::Main);
                            turned = 0;
                        }
        }
    }
    // About one board in four tries for a stray cell, and only an empty cell takes it, so no tile
    // loses a cell. Here z and x may reach 19, as a single cell needs no room beside it.
    if (random.Range(0, 4) == 0) {
        int dan = random.Range(0, layers), z = random.Range(0, 20), x = random.Range(0, 20);
        if (stage.CellType(dan, z, x) == SlotType::None) stage.SetCellType(dan, z, x, SlotType::Sub2);
    }
    return stage;
}

// Deals on `board` and plays the same draws through both forms of the simulation.
// Returns whether the deal was cleared.
bool ExpectBothFormsAgree(const BoardModel& dealtFrom, uint64_t seed, const std::string& label) {
    BoardModel board = dealtFrom;
    eng::Random shuffle(seed), pick(seed ^ 0x9e3779b97f4a7c15ULL);
    std::vector<int> list = board.HaiNamePieceList();
    std::string error;
    EXPECT_TRUE(FaceDealer::Deal(board.Tiles(), list, FaceDealer::Mode::Normal, shuffle, pick, &error))
        << label << error;
    EXPECT_TRUE(board.IsWellFormed()) << label << board.LayoutProblem();
    eng::Random gridShuffle = shuffle, compactShuffle = shuffle;

    // The grid form plays on its own copy, which leaves `board` as dealt for the compact form and
    // for the face checks below.
    BoardModel gridBoard = board;
    std::vector<TilePair> gridOrder;
    bool gridCleared = GridSimulation::AutoClearCheck(gridBoard, list, gridShuffle, gridOrder);

    CompactBoard compact(board);
    std::vector<TilePair> compactOrder;
    bool compactCleared = compact.AutoClearCheck(board.Tiles(), list, compactShuffle, compactOrder);

    EXPECT_EQ(gridCleared, compactCleared) << label;
    EXPECT_EQ(gridOrder, compactOrder) << label;
    // Equal next values show that both forms left their generators in the same state. An extra
    // draw in one form could leave this result unchanged and still put a longer run out of step.
    EXPECT_EQ(gridShuffle.NextUInt(), compactShuffle.NextUInt()) << label << ": both use the same draws";
    // Every erased pair shares a face, and a clear erased every tile once.
    for (auto [a, b] : gridOrder) EXPECT_EQ(board.Tiles()[a].haiName, board.Tiles()[b].haiName) << label;
    if (gridCleared) {
        EXPECT_EQ(gridOrder.size() * 2, list.size()) << label;
    }
    return gridCleared;
}

TEST(Simulation, CompactModelPlaysLikeTheCellGridOnRandomBoards) {
    eng::Random layouts(2024);
    int cleared = 0, total = 0;
    for (int b = 0; b < 250; ++b) {
        BoardModel board(RandomStage(layouts));
        for (uint64_t seed = 0; seed < 8; ++seed) {
            cleared += ExpectBothFormsAgree(board, seed * 1000 + static_cast<uint64_t>(b),
                                            "board " + std::to_string(b));
            ++total;
        }
        if (HasFailure()) return;
    }
    // The boards must exercise both outcomes for the comparison to mean something.
    EXPECT_GT(cleared, total / 10);
    // With 250 boards of 8 deals the total is 2000, so more than 200 and fewer than 1800 deals
    // must clear.
    EXPECT_LT(cleared, total - total / 10);
}

TEST(Simulation, CompactModelPlaysLikeTheCellGridOnTheBuiltInStages) {
    for (int n = 1; n <= StageData::STAGE_MAX(); ++n) {
        std::optional<MstStage> stage = StageData::Read(n);
        ASSERT_TRUE(stage) << n;
        BoardModel board(*stage);
        for (uint64_t seed = 0; seed < 5; ++seed)
            ExpectBothFormsAgree(board, seed + 31 * n, "stage " + std::to_string(n));
        if (HasFailure()) return;
    }
}

TEST(Simulation, CompactModelAgreesAfterPlayerErasesInAShuffle) {
    eng::Random layouts(77);
    for (int b = 0; b < 60; ++b) {
        BoardModel board(RandomStage(layouts));
        eng::Random shuffle(b), pick(b + 1);
        ASSERT_TRUE(FaceDealer::Deal(board.Tiles(), board.HaiNamePieceList(), FaceDealer::Mode::Normal,
                                     shuffle, pick));
        // The player erases a few free pairs for good.
        for (int k = 0; k < 3; ++k) {
            // The check is asked again in each round, because an erased pair can free other tiles.
            // The list may mix faces, so a partner for its first tile has to be searched for, and
            // a round without one erases nothing.
            UsePieceCheckResult check = board.UsePieceCheck();
            if (check.sameTiles.size() < 2) break;
            int first = check.sameTiles[0];
            for (int other : check.sameTiles) {
                if (other != first && board.Tiles()[other].haiName == board.Tiles()[first].haiName) {
                    board.Erase(first, false, true);
                    board.Erase(other, false, true);
                    break;
                }
            }
        }
        // The list is read again after the erases, so that only tiles still on the board are
        // dealt. Its size is even but need not be a multiple of 4: 40 tiles less one pair is 38.
        std::vector<int> list = board.HaiNamePieceList();
        ASSERT_TRUE(FaceDealer::Deal(board.Tiles(), list, FaceDealer::Mode::Shuffle, shuffle, pick));
        eng::Random a = shuffle, c = shuffle;
        BoardModel gridBoard = board;
        std::vector<TilePair> gridOrder, compactOrder;
        bool gridCleared = GridSimulation::AutoClearCheck(gridBoard, list, a, gridOrder);
        CompactBoard compact(board);
        bool compactCleared = compact.AutoClearCheck(board.Tiles(), list, c, compactOrder);
        EXPECT_EQ(gridCleared, compactCleared) << b;
        EXPECT_EQ(gridOrder, compactOrder) << b;
    }
}

// Stage 1's layout: two columns of four tiles, all free.
MstStage OpenEight() {
    // Each tile covers two cells each way from its corner. Corners 3 apart in z and 4 apart in x
    // leave empty cells between neighbours, so no tile blocks another.
    return StageWith(
        {{0, 4, 7}, {0, 4, 11}, {0, 7, 7}, {0, 7, 11}, {0, 10, 7}, {0, 10, 11}, {0, 13, 7}, {0, 13, 11}});
}

TEST(FaceSearch, OpenBoardClearsOnTheFirstAttempt) {
    BoardModel board(OpenEight());
    eng::Random shuffle(1), pick(2);
    FaceSearch search(board, shuffle, pick);
    eng::LogCapture log;
    EXPECT_EQ(search.Start(), FaceSearch::Status::Running);
    EXPECT_TRUE(search.UsesCompactModel());
    EXPECT_EQ(search.Step(), FaceSearch::Status::Cleared);
    EXPECT_EQ(search.ThinkCount(), 1);
    EXPECT_TRUE(search.ClearCheckSuccess());
    EXPECT_EQ(search.DebugClearPieceList().size(), 4u);
    EXPECT_TRUE(log.Contains("HaiNameSet: thinkCount 1"));
    EXPECT_TRUE(log.Contains("clearCheckSuccess: True"));
    EXPECT_EQ(search.ConsoleMessage(), "クリア判定終了:クリア可能なステージです \n今回の思考回数:1");
    // The erases of the attempt must not stay on the board: all eight tiles are still active, now
    // with faces from the winning deal.
    for (const BoardTile& t : board.Tiles()) {
        EXPECT_TRUE(t.acticveFlg);
        EXPECT_TRUE(IsStandardHai(t.haiName));
    }
}

TEST(FaceSearch, UnclearableBoardStopsAtTheLimitWithTheLastDeal) {
    // Four tiles stacked in one column: only the top one is ever free.
    BoardModel board(StageWith({{0, 6, 6}, {1, 6, 6}, {2, 6, 6}, {3, 6, 6}}));
    for (FaceSearch::Simulation form : {FaceSearch::Simulation::Auto, FaceSearch::Simulation::Grid}) {
        eng::Random shuffle(3), pick(4);
        FaceSearch search(board, shuffle, pick, FaceDealer::Mode::Normal, form);
        eng::LogCapture log;
        search.Start();
        int steps = 0;
        while (search.Step() == FaceSearch::Status::Running) ++steps;
        // The last Step returns LimitReached and not Running, so the loop counts one less than the
        // limit: 999 for the 1000 named in the message.
        EXPECT_EQ(steps, FaceSearch::LimitThinkCount - 1);
        EXPECT_EQ(search.CurrentStatus(), FaceSearch::Status::LimitReached);
        EXPECT_EQ(search.ThinkCount(), FaceSearch::LimitThinkCount);
        EXPECT_TRUE(
            log.Contains(eng::LogLevel::Error, "Error: クリアチェックの思考回数が上限1000を超えました"));
        EXPECT_TRUE(log.Contains("clearCheckSuccess: False"));
        EXPECT_EQ(search.Step(), FaceSearch::Status::LimitReached) << "a finished search stays finished";
        for (const BoardTile& t : board.Tiles()) EXPECT_TRUE(t.acticveFlg);
    }
}

TEST(FaceSearch, InterruptionEndsAfterTheCurrentAttempt) {
    BoardModel board(StageWith({{0, 6, 6}, {1, 6, 6}, {2, 6, 6}, {3, 6, 6}}));
    eng::Random shuffle(3), pick(4);
    FaceSearch search(board, shuffle, pick);
    search.Start();
    EXPECT_EQ(search.Step(), FaceSearch::Status::Running);
    // Interrupt does not cancel the next attempt: the Step after it still brings ThinkCount to 2
    // and only then reports Interrupted.
    search.Interrupt();
    eng::LogCapture log;
    EXPECT_EQ(search.Step(), FaceSearch::Status::Interrupted);
    EXPECT_EQ(search.ThinkCount(), 2);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Error: クリアチェックを中断しました"));
}

TEST(FaceSearch, BoardsThatCannotBeDealtAreRefused) {
    struct Case {
        std::string name;
        MstStage stage;
        std::string message;
    };
    // Zero is a multiple of 4 and is still refused with that message; six leaves a remainder of 2.
    // The third board has four tiles and passes the count, but its single Gim1 tile has no
    // partner.
    std::vector<Case> cases = {
        {"no tiles", MstStage(), "4の倍数ではないのでクリアチェック不可"},
        {"six tiles", StageWith({{0, 0, 0}, {0, 0, 4}, {0, 0, 8}, {0, 4, 0}, {0, 4, 4}, {0, 4, 8}}),
         "4の倍数ではないのでクリアチェック不可"},
        {"one time tile", StageWith({{0, 0, 0, SlotType::Gim1}, {0, 0, 4}, {0, 0, 8}, {0, 4, 0}}),
         "牌を配れません"},
    };
    for (Case& c : cases) {
        BoardModel board(c.stage);
        eng::Random shuffle(1), pick(2);
        FaceSearch search(board, shuffle, pick);
        eng::LogCapture log;
        EXPECT_EQ(search.Start(), FaceSearch::Status::NotDealt) << c.name;
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, c.message)) << c.name;
        EXPECT_EQ(search.Step(), FaceSearch::Status::NotDealt) << c.name;
    }
}

TEST(FaceSearch, BothFormsFindTheSameDealAndOrder) {
    eng::Random layouts(99);
    for (int b = 0; b < 30; ++b) {
        MstStage stage = RandomStage(layouts);
        BoardModel autoBoard(stage), gridBoard(stage);
        // A search writes faces to its board and advances its generators, so each form gets its
        // own board and its own generators with equal seeds.
        eng::Random s1(b), p1(b + 100), s2(b), p2(b + 100);
        FaceSearch a(autoBoard, s1, p1),
            g(gridBoard, s2, p2, FaceDealer::Mode::Normal, FaceSearch::Simulation::Grid);
        a.Start();
        g.Start();
        while (a.Step() == FaceSearch::Status::Running) {
        }
        while (g.Step() == FaceSearch::Status::Running) {
        }
        EXPECT_EQ(a.CurrentStatus(), g.CurrentStatus()) << b;
        EXPECT_EQ(a.ThinkCount(), g.ThinkCount()) << b;
        EXPECT_EQ(a.DebugClearPieceList(), g.DebugClearPieceList()) << b;
        for (int i = 0; i < autoBoard.TileCount(); ++i)
            EXPECT_EQ(autoBoard.Tiles()[i].haiName, gridBoard.Tiles()[i].haiName);
    }
}

// With the form left to Auto, a layout that is not well formed is played on the cell grid, with a
// warning, and can still clear. The cell at (5, 8) is the far corner of the tile placed at (4, 7),
// so that tile keeps three of its four cells.
TEST(FaceSearch, MalformedLayoutFallsBackToTheCellGrid) {
    MstStage stage = OpenEight();
    stage.SetCellType(0, 5, 8, SlotType::None);  // a tile missing one of its cells
    BoardModel board(stage);
    eng::Random shuffle(1), pick(2);
    FaceSearch search(board, shuffle, pick);
    eng::LogCapture log;
    search.Start();
    EXPECT_FALSE(search.UsesCompactModel());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "セル単位"));
    while (search.Step() == FaceSearch::Status::Running) {
    }
    EXPECT_EQ(search.CurrentStatus(), FaceSearch::Status::Cleared);
}

}  // namespace
