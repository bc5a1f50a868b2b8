/*
 * Finds the blockers of one tile from the live cells. FreeRule decides which case applies, each
 * cell that could block is traced back to the tile owning it, and the owners are gathered without
 * repeats.
 */
#include "board/BlockingTiles.h"

#include <algorithm>

#include "board/FreeRule.h"

// A footprint is two by two cells from its top-left, so cell (5, 7) can belong to a tile starting
// at (5, 7), (5, 6), (4, 7) or (4, 6).
int BlockingTiles::OwnerOf(const BoardModel& board, int dan, int z, int x) {
    for (int dz = 0; dz < 2; ++dz) {
        for (int dx = 0; dx < 2; ++dx) {
            int tile = board.TileAt(dan, z - dz, x - dx);
            if (tile >= 0 && board.HoldsPiece(tile)) return tile;
        }
    }
    return -1;
}

void BlockingTiles::AddOwner(const BoardModel& board, int dan, int z, int x, std::vector<int>& out) {
    if (!BoardSize::InGrid(dan, z, x)) return;
    int owner = OwnerOf(board, dan, z, x);
    if (owner >= 0 && std::find(out.begin(), out.end(), owner) == out.end()) out.push_back(owner);
}

std::vector<int> BlockingTiles::Of(const BoardModel& board, int tile) {
    std::vector<int> blockers;
    if (tile < 0 || tile >= board.TileCount() || !board.HoldsPiece(tile)) return blockers;
    const BoardTile& t = board.Tiles()[static_cast<size_t>(tile)];
    const MstStage& stage = board.Stage();
    if (FreeRule::IsCovered(stage, t.pDan, t.pZ, t.pX)) {
        for (int dz = 0; dz < 2; ++dz) {
            for (int dx = 0; dx < 2; ++dx) AddOwner(board, t.pDan + 1, t.pZ + dz, t.pX + dx, blockers);
        }
        // A covered tile reports its cover alone, even when its sides are closed too.
        return blockers;
    }
    if (FreeRule::IsLeftOpen(stage, t.pDan, t.pZ, t.pX) || FreeRule::IsRightOpen(stage, t.pDan, t.pZ, t.pX))
        return blockers;
    for (int dz = 0; dz < 2; ++dz) {
        AddOwner(board, t.pDan, t.pZ + dz, t.pX - 1, blockers);
        AddOwner(board, t.pDan, t.pZ + dz, t.pX + 2, blockers);
    }
    return blockers;
}
