/*
 * Deals the stage repeatedly, lets the compact model play each deal and returns the cleared
 * fraction. Both generators derive from one seed and run on through the series.
 */
#include "DealOdds.h"

#include <limits>

#include "board/BoardModel.h"
#include "board/CompactBoard.h"
#include "board/FaceDealer.h"

// Returns 0 for an unusable stage, a non-positive count or a failed deal too, not just when
// nothing clears.
double DealOdds::ClearShare(const MstStage& stage, int deals, uint64_t seed) {
    BoardModel board(stage);
    if (!board.IsWellFormed() || board.TileCount() == 0 || deals <= 0) return 0.0;
    CompactBoard compact(board);
    std::vector<int> list = board.HaiNamePieceList();
    eng::Random shuffle(seed), pick(seed * 0x9e3779b97f4a7c15ULL + 1);
    std::vector<TilePair> order;
    int cleared = 0;
    for (int i = 0; i < deals; ++i) {
        order.clear();
        if (!FaceDealer::Deal(board.Tiles(), list, FaceDealer::Mode::Normal, shuffle, pick)) return 0.0;
        cleared += compact.AutoClearCheck(board.Tiles(), list, shuffle, order) ? 1 : 0;
    }
    return static_cast<double>(cleared) / deals;
}

// A share of 0.25 gives 4 attempts.
double DealOdds::ExpectedAttempts(double share) {
    return share > 0.0 ? 1.0 / share : std::numeric_limits<double>::infinity();
}
