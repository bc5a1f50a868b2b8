#include <gtest/gtest.h>

#include "SolverTestBoards.h"
#include "board/BlockingTiles.h"
#include "board/ListShuffle.h"
#include "board/StageData.h"
#include "board/WinnabilitySolver.h"

using solvertest::BruteForceWinnable;
using solvertest::FacedBoard;
using solvertest::FacedTile;
using solvertest::ReplayProblem;
using Verdict = SolverResult::Verdict;
using H = HaiName;

namespace {

struct Position {
    const char* name;
    std::vector<FacedTile> tiles;
    Verdict expected;
    const char* reason;  // the root lock found without a search, or "" when the search decides
};

// On the cells: x steps of 2 are side by side, a tile on layer 1 at the same (z, x) covers the one below.
const Position handMade[] = {
    {"already clear", {}, Verdict::Winnable, ""},
    {"loose pairs",
     {{0, 0, 0, H::M1}, {0, 4, 0, H::M2}, {0, 8, 0, H::M1}, {0, 12, 0, H::M2}},
     Verdict::Winnable,
     ""},
    {"row taken from the ends",
     {{0, 0, 0, H::M1}, {0, 0, 2, H::M2}, {0, 0, 4, H::M2}, {0, 0, 6, H::M1}},
     Verdict::Winnable,
     ""},
    {"row with crossed faces: each pair waits for the other",
     {{0, 0, 0, H::M1}, {0, 0, 2, H::M2}, {0, 0, 4, H::M1}, {0, 0, 6, H::M2}},
     Verdict::Unwinnable,
     "lock"},
    // A pair on top of the row changes nothing: the lock is seen through it.
    {"row with crossed faces and a free pair on top",
     {{0, 0, 0, H::M1},
      {0, 0, 2, H::M2},
      {0, 0, 4, H::M1},
      {0, 0, 6, H::M2},
      {1, 0, 2, H::M3},
      {1, 0, 4, H::M3}},
     Verdict::Unwinnable,
     "lock"},
    {"a pair stacked on itself",
     {{0, 0, 0, H::M1}, {1, 0, 0, H::M1}, {0, 4, 0, H::M2}, {0, 8, 0, H::M2}},
     Verdict::Unwinnable,
     "lock"},
    {"two faces locked over each other",
     {{0, 0, 0, H::M1}, {1, 0, 0, H::M2}, {0, 4, 0, H::M2}, {1, 4, 0, H::M1}},
     Verdict::Unwinnable,
     "lock"},
    {"a face with three tiles",
     {{0, 0, 0, H::M1}, {0, 4, 0, H::M1}, {0, 8, 0, H::M1}, {0, 12, 0, H::M2}},
     Verdict::Unwinnable,
     "odd face"},
    {"a tile without a face",
     {{0, 0, 0, H::M1}, {0, 4, 0, H::M1}, {0, 8, 0, H::None}, {0, 12, 0, H::None}},
     Verdict::Unwinnable,
     "no face"},
    // Four of M1: the one on B1 must go in the first M1 pair, or the last M1 (under B2) waits for B2,
    // B2 for B1 and B1 for that M1.
    {"only the right first pair wins",
     {{1, 0, 0, H::M1},
      {0, 0, 0, H::S1},
      {0, 4, 0, H::M1},
      {0, 8, 0, H::M1},
      {0, 12, 0, H::M1},
      {1, 12, 0, H::S1}},
     Verdict::Winnable,
     ""},
    // Three M1 stacked: the top one must go with the fourth, and the two left lie on each other.
    {"three of a face stacked",
     {{0, 0, 0, H::M1},
      {1, 0, 0, H::M1},
      {2, 0, 0, H::M1},
      {0, 4, 0, H::M1},
      {0, 8, 0, H::M2},
      {0, 12, 0, H::M2}},
     Verdict::Unwinnable,
     "lock"},
};

const Position& Named(const std::string& name) {
    for (const Position& p : handMade) {
        if (p.name == name) return p;
    }
    throw std::runtime_error("no position " + name);
}

TEST(WinnabilitySolver, HandMadePositions) {
    for (const Position& p : handMade) {
        BoardModel board = FacedBoard(p.tiles);
        WinnabilitySolver solver;
        SolverResult result = solver.Solve(board);
        EXPECT_EQ(result.verdict, p.expected) << p.name;
        EXPECT_EQ(result.reason, p.reason) << p.name;
        EXPECT_EQ(BruteForceWinnable(board), p.expected == Verdict::Winnable) << p.name;
        if (result.IsWinnable()) {
            EXPECT_EQ(ReplayProblem(board, result.proofLine), "") << p.name;
        } else {
            EXPECT_TRUE(result.proofLine.empty()) << p.name;
        }
    }
}

TEST(WinnabilitySolver, LeavesTheBoardAsItWas) {
    BoardModel board = FacedBoard(Named("only the right first pair wins").tiles);
    BoardModel before = board;
    WinnabilitySolver().Solve(board);
    for (int t = 0; t < board.TileCount(); ++t) {
        EXPECT_TRUE(board.HoldsPiece(t));
        EXPECT_EQ(board.Tiles()[t].useFlg, before.Tiles()[t].useFlg);
    }
}

TEST(WinnabilitySolver, ACapIsReportedAsCappedNotAsAnAnswer) {
    // A position that needs a search (the greedy plays are switched off): the trap above.
    BoardModel board = FacedBoard(Named("only the right first pair wins").tiles);
    const struct {
        WinnabilitySolver::Limits limits;
        const char* reason;
    } caps[] = {{{1, 0, 0, false}, "node cap"}, {{1'000'000, 1e-6, 0, false}, "time cap"}};
    for (const auto& cap : caps) {
        SolverResult result = WinnabilitySolver(cap.limits).Solve(board);
        EXPECT_EQ(result.verdict, Verdict::Capped) << cap.reason;
        EXPECT_EQ(result.reason, cap.reason);
        EXPECT_TRUE(result.proofLine.empty()) << cap.reason;
    }
    // With room to search, the same position is answered.
    EXPECT_EQ(WinnabilitySolver(WinnabilitySolver::Limits{1'000'000, 0, 0, false}).Solve(board).verdict,
              Verdict::Winnable);
}

TEST(WinnabilitySolver, CellsOfNoTileBlockForGood) {
    // A stray cell on M1's left and another on its right: that M1 can never be taken.
    BoardModel board = FacedBoard({{0, 0, 2, H::M1}, {0, 4, 0, H::M1}, {0, 8, 0, H::M2}, {0, 12, 0, H::M2}});
    board.Stage().SetCellType(0, 0, 1, SlotData::SlotType::Sub1);
    board.Stage().SetCellType(0, 1, 4, SlotData::SlotType::Sub2);
    SolverResult result = WinnabilitySolver().Solve(board);
    EXPECT_EQ(result.verdict, Verdict::Unwinnable);
    EXPECT_EQ(result.reason, "stuck tile");
    EXPECT_FALSE(BruteForceWinnable(board));
}

// A random small board: tiles at any cell of a 6 x 8 corner on up to three layers (half offsets of
// every kind), faces in pairs from a few kinds so that faces of four and six occur, now and then a
// stray cell.
BoardModel RandomSmallPosition(eng::Random& random) {
    MstStage stage;
    int target = 2 * random.Range(3, 10);
    int placed = 0;
    for (int attempt = 0; attempt < 4000 && placed < target; ++attempt) {
        int dan = random.Range(0, 3), z = random.Range(0, 5), x = random.Range(0, 7);
        bool empty = true;
        for (int dz = 0; dz < 2; ++dz)
            for (int dx = 0; dx < 2; ++dx)
                empty = empty && stage.CellType(dan, z + dz, x + dx) == SlotData::SlotType::None;
        if (!empty) continue;
        boardtest::PlaceTile(stage, dan, z, x);
        ++placed;
    }
    if (placed % 2 != 0) return RandomSmallPosition(random);
    if (random.Range(0, 5) == 0) {
        int z = random.Range(0, 6), x = random.Range(0, 8);
        if (stage.CellType(0, z, x) == SlotData::SlotType::None)
            stage.SetCellType(0, z, x, SlotData::SlotType::Sub3);
    }
    BoardModel board(stage);
    std::vector<int> tiles = board.HaiNamePieceList();
    ShuffleList(tiles, random);
    int kinds = random.Range(2, static_cast<int>(tiles.size()) / 2 + 2);
    for (size_t k = 0; k + 1 < tiles.size(); k += 2) {
        HaiName face = HaiFromValue(random.Range(0, kinds));
        board.Tiles()[static_cast<size_t>(tiles[k])].haiName = face;
        board.Tiles()[static_cast<size_t>(tiles[k + 1])].haiName = face;
    }
    board.UpdateFreeStates();
    return board;
}

TEST(WinnabilitySolver, AgreesWithBruteForceOnRandomSmallPositions) {
    eng::Random random(99);
    int winnable = 0;
    const int total = 600;
    for (int b = 0; b < total; ++b) {
        BoardModel board = RandomSmallPosition(random);
        bool brute = BruteForceWinnable(board);
        // With the greedy plays and the look at fewer faces first, and with the search alone (so its
        // own winning orders and answers are checked too).
        for (int greedy : {WinnabilitySolver::Limits{}.greedyAttempts, 0}) {
            SolverResult result = WinnabilitySolver({1'000'000, 0, greedy, greedy > 0}).Solve(board);
            ASSERT_FALSE(result.IsCapped()) << b;
            ASSERT_EQ(result.IsWinnable(), brute) << "board " << b << " greedy " << greedy;
            if (result.IsWinnable()) ASSERT_EQ(ReplayProblem(board, result.proofLine), "") << b;
        }
        winnable += brute;
    }
    // Both answers must occur for the comparison to mean something.
    EXPECT_GT(winnable, total / 10);
    EXPECT_LT(winnable, total - total / 10);
}

TEST(WinnabilitySolver, SolvesEveryStageOpeningAndItsMidGames) {
    WinnabilitySolver solver;
    eng::Random play(5);
    for (int n = 1; n <= StageData::STAGE_MAX(); ++n) {
        std::optional<MstStage> stage = StageData::Read(n);
        ASSERT_TRUE(stage) << n;
        FaceSearch::Status status;
        BoardModel opening = solvertest::DealtOpening(*stage, static_cast<uint64_t>(n), &status);
        SolverResult result = solver.Solve(opening);
        // The deal search proved a clear by greedy play; the exact answer can only agree.
        if (status == FaceSearch::Status::Cleared) {
            ASSERT_EQ(result.verdict, Verdict::Winnable) << "stage " << n << " " << result.reason;
        }
        ASSERT_FALSE(result.IsCapped()) << "stage " << n;
        if (result.IsWinnable()) ASSERT_EQ(ReplayProblem(opening, result.proofLine), "") << "stage " << n;
        const int tiles = opening.TileCount();
        BoardModel mid = opening;
        solvertest::PlayRandomPairs(mid, play.Range(1, tiles / 2), play);
        SolverResult midResult = solver.Solve(mid);
        ASSERT_FALSE(midResult.IsCapped()) << "stage " << n << " mid-game";
        if (midResult.IsWinnable()) ASSERT_EQ(ReplayProblem(mid, midResult.proofLine), "") << "stage " << n;
        // Small boards are checked against the exhaustive search.
        if (tiles <= 24) {
            EXPECT_EQ(result.IsWinnable(), BruteForceWinnable(opening)) << "stage " << n;
            EXPECT_EQ(midResult.IsWinnable(), BruteForceWinnable(mid)) << "stage " << n << " mid-game";
        }
    }
}

}  // namespace
