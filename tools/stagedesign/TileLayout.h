#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "TilePos.h"
#include "board/MstStage.h"

// A stage layout under design: tiles on the 20 x 20 x 10 grid with their footprints, with the
// questions the designer asks (does it fit, is it supported, what is its mirror image).
class TileLayout {
  public:
    TileLayout();

    bool CanPlace(int dan, int z, int x) const;
    bool Place(int dan, int z, int x, SlotData::SlotType type = SlotData::SlotType::Main);
    void Remove(int index);

    const std::vector<TilePos>& Tiles() const { return tiles; }
    std::vector<TilePos>& MutableTiles() { return tiles; }
    int Count() const { return static_cast<int>(tiles.size()); }
    int Layers() const;
    int CountOfType(SlotData::SlotType type) const;

    bool Occupied(int dan, int z, int x) const;
    // All four cells under the footprint are taken (always true on layer 0).
    bool IsSupported(int dan, int z, int x) const;
    bool HasTileAbove(int index) const;
    // The tile mirrored left to right (column x to 18 - x), or -1.
    int MirrorOf(int index) const;
    int IndexAt(int dan, int z, int x) const;

    MstStage ToStage(int designNumber, int maxTime, int star3Time, int star2Time) const;
    static TileLayout FromStage(const MstStage& stage);

  private:
    std::vector<TilePos> tiles;
    std::array<int16_t, BoardSize::CellCount> occupant;  // tile covering each cell, or -1

    static int Cell(int dan, int z, int x) {
        return (dan * BoardSize::SlotSize + z) * BoardSize::SlotSize + x;
    }
    void Rebuild();
};
