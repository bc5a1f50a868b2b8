#include "board/FreeTracker.h"

// Keeps a pointer to the graph, which must stay alive until the next Reset.
void FreeTracker::Reset(const BlockerGraph& g, const TileMask& tiles) {
    graph = &g;
    present = tiles;
    free = TileMask{};
    counts.assign(static_cast<size_t>(g.Count()), BlockerGraph::Counts{});
    blocking.assign(static_cast<size_t>(g.Count()), 0);
    for (int t = 0; t < g.Count(); ++t) {
        if (!present.Test(t)) continue;
        for (uint32_t r : g.Relations(t)) {
            // A relation packs the neighbour's index above two bits for the kind of relation: 22
            // means tile 5, kind 2. Neighbours off the board are counted too, so their numbers are
            // right when they return.
            ++counts[r >> 2][r & 3];
            if (present.Test(static_cast<int>(r >> 2))) ++blocking[static_cast<size_t>(t)];
        }
    }
    for (int t = 0; t < g.Count(); ++t) Recheck(t);
}

void FreeTracker::Recheck(int tile) {
    if (present.Test(tile) && graph->FreeGiven(tile, counts[static_cast<size_t>(tile)])) {
        free.Set(tile);
    } else {
        free.Reset(tile);
    }
}

// Expects a tile that is on the board; a second call would lower the neighbours' counts twice.
void FreeTracker::Remove(int tile) {
    present.Reset(tile);
    free.Reset(tile);
    for (uint32_t r : graph->Relations(tile)) {
        --counts[r >> 2][r & 3];
        Recheck(static_cast<int>(r >> 2));
    }
    graph->ForEachBlocker(tile, [&](int blocker) { --blocking[static_cast<size_t>(blocker)]; });
}

void FreeTracker::Restore(int tile) {
    present.Set(tile);
    for (uint32_t r : graph->Relations(tile)) {
        ++counts[r >> 2][r & 3];
        Recheck(static_cast<int>(r >> 2));
    }
    graph->ForEachBlocker(tile, [&](int blocker) { ++blocking[static_cast<size_t>(blocker)]; });
    // The tile's own counts were kept current during its absence, so they can be used directly.
    Recheck(tile);
}
