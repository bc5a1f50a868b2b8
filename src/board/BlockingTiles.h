#pragma once

#include <vector>

#include "board/BoardModel.h"

// Which tiles keep a tile from being taken right now, read from the live cells: the tiles on its cells
// one layer up when it is covered, else the tiles on both sides when both are closed. Empty for a free
// tile, a tile off the board, or a tile held only by cells that belong to no tile.
class BlockingTiles {
  public:
    static std::vector<int> Of(const BoardModel& board, int tile);

  private:
    // The tile on the board whose footprint holds this cell, or -1.
    static int OwnerOf(const BoardModel& board, int dan, int z, int x);
    static void AddOwner(const BoardModel& board, int dan, int z, int x, std::vector<int>& out);
};
