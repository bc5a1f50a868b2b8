#pragma once

#include <vector>

#include "board/BlockerGraph.h"
#include "board/TileMask.h"

// Which tiles are free, kept up to date as tiles leave and come back: per tile the number of tiles
// on the board on top of it and on each side, and how many tiles on the board it covers or flanks.
// Taking a tile off or putting it back touches only its neighbours.
class FreeTracker {
  public:
    void Reset(const BlockerGraph& graph, const TileMask& present);
    void Remove(int tile);
    void Restore(int tile);

    bool IsFree(int tile) const { return free.Test(tile); }
    // How many tiles on the board this tile covers or flanks.
    int Blocking(int tile) const { return blocking[static_cast<size_t>(tile)]; }

  private:
    const BlockerGraph* graph = nullptr;
    TileMask present;
    TileMask free;
    std::vector<BlockerGraph::Counts> counts;
    std::vector<int> blocking;

    void Recheck(int tile);
};
