/*
 * Answers the free-tile question by reading the cells around a tile's two-by-two footprint, whose
 * top-left cell is (z, x); nothing is cached, so the answer follows the stage's current cells.
 */
#include "board/FreeRule.h"

namespace {
bool Empty(const MstStage& stage, int dan, int z, int x) {
    return stage.CellType(dan, z, x) == SlotData::SlotType::None;
}
}  // namespace

bool FreeRule::IsCovered(const MstStage& stage, int dan, int z, int x) {
    int above = dan + 1;
    if (above >= BoardSize::DanSize) return false;
    return !(Empty(stage, above, z, x) && Empty(stage, above, z, x + 1) && Empty(stage, above, z + 1, x) &&
             Empty(stage, above, z + 1, x + 1));
}

bool FreeRule::IsLeftOpen(const MstStage& stage, int dan, int z, int x) {
    return x == 0 || (Empty(stage, dan, z, x - 1) && Empty(stage, dan, z + 1, x - 1));
}

bool FreeRule::IsRightOpen(const MstStage& stage, int dan, int z, int x) {
    // The tile fills columns x and x + 1, so its right neighbour starts at x + 2. With 20 columns,
    // x = 18 already touches the edge.
    return x >= BoardSize::SlotSize - 2 || (Empty(stage, dan, z, x + 2) && Empty(stage, dan, z + 1, x + 2));
}

bool FreeRule::IsFree(const MstStage& stage, int dan, int z, int x) {
    return !IsCovered(stage, dan, z, x) && (IsLeftOpen(stage, dan, z, x) || IsRightOpen(stage, dan, z, x));
}
