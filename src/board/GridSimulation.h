#pragma once

#include <vector>

#include "board/BoardModel.h"
#include "engine/core/Random.h"

// The greedy simulated play on the cell grid, step by step as the rules state it: after every erase
// each tile's free state is recomputed from the cells. The reference the compact form must match.
class GridSimulation {
  public:
    static constexpr int PassCount = 50;

    // One attempt over `list` (tiles in board order): shuffles a copy with shuffleRandom, then up to
    // 50 passes, each tile taking the first free tile of the same face in the copy's order. Records
    // the erased pairs and leaves them erased; true when no tile of the list is left.
    static bool AutoClearCheck(BoardModel& board, const std::vector<int>& list, eng::Random& shuffleRandom,
                               std::vector<TilePair>& debugClearPieceList);
};
