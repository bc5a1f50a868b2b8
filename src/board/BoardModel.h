#pragma once

#include <string>
#include <utility>
#include <vector>

#include "board/BoardTile.h"
#include "board/MstStage.h"
#include "board/UsePieceCheckResult.h"

// A tile pair as the erase order records it: the tile tapped second, then the selection.
using TilePair = std::pair<int, int>;

// The board as the cell-grid rules see it: the stage's cells as the live occupancy map and one tile
// record per top-left cell, in board order (layer, row, column). Erasing and restoring write the
// cells; free states are recomputed from the cells.
class BoardModel {
  public:
    explicit BoardModel(MstStage stage);

    const MstStage& Stage() const { return stage; }
    // The live cells, for linking scene objects to their records.
    MstStage& Stage() { return stage; }
    std::vector<BoardTile>& Tiles() { return tiles; }
    const std::vector<BoardTile>& Tiles() const { return tiles; }
    int TileCount() const { return static_cast<int>(tiles.size()); }
    // The tile whose top-left cell this is, or -1.
    int TileAt(int dan, int z, int x) const;

    // A tile is on the board while its top-left cell holds a piece type.
    bool HoldsPiece(int tile) const;
    // Tiles on the board in board order: the tiles a deal gives faces to.
    std::vector<int> HaiNamePieceList() const;

    // Shows (active) or hides the tile and writes its four cells; a tile erased by the player (ge)
    // stays erased.
    void Erase(int tile, bool active, bool ge);
    void RestoreAll(const std::vector<int>& list);
    // Puts a tile the player erased back on the board, as it was (taking the last pair back).
    void Unerase(int tile);
    // Recomputes every tile's free state from the cells.
    UsePieceCheckResult UsePieceCheck();
    void UpdateFreeStates();
    bool IsFreeByCells(int tile) const;

    // Empty when every tile's footprint lies on the grid, tiles do not overlap and every footprint
    // cell carries its own type; else what is wrong first.
    const std::string& LayoutProblem() const { return layoutProblem; }
    bool IsWellFormed() const { return layoutProblem.empty(); }

  private:
    MstStage stage;
    std::vector<BoardTile> tiles;
    std::vector<int> tileAt;  // per cell: index of the tile whose top-left cell it is, or -1
    std::string layoutProblem;

    static int CellIndex(int dan, int z, int x) {
        return (dan * BoardSize::SlotSize + z) * BoardSize::SlotSize + x;
    }
    void BuildTiles();
    void CheckLayout();
};
