#pragma once

#include "board/MstStage.h"

// The free-tile rule on the cell grid: nothing on the tile's four cells one layer up, and the column
// of cells on its left or on its right empty (or the board's edge).
class FreeRule {
  public:
    static bool IsFree(const MstStage& stage, int dan, int z, int x);
    static bool IsCovered(const MstStage& stage, int dan, int z, int x);
    static bool IsLeftOpen(const MstStage& stage, int dan, int z, int x);
    static bool IsRightOpen(const MstStage& stage, int dan, int z, int x);
};
