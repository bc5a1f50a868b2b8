/*
 * Holds a layout in two forms that must agree: the list of tiles, and a grid giving for each cell
 * the index of the tile covering it. Placing a tile extends both, while removing one rebuilds the
 * grid because later indices shift. The fit, support and mirror questions are answered from the
 * grid, and stages are converted to and from the list. The grid stores no types, so a tile's type
 * can change without touching it.
 */
#include "TileLayout.h"

#include <algorithm>

TileLayout::TileLayout() {
    // Zero is a valid tile index, so empty cells need -1.
    occupant.fill(-1);
}

bool TileLayout::Occupied(int dan, int z, int x) const {
    // The grid test must come first, as it guards the array access. Cells outside count as empty.
    return BoardSize::InGrid(dan, z, x) && occupant[static_cast<size_t>(Cell(dan, z, x))] >= 0;
}

bool TileLayout::CanPlace(int dan, int z, int x) const {
    // The anchor stops at 18 because the footprint reaches one cell further, to 19. Occupied
    // reports outside cells as free, so it would not catch this.
    if (dan < 0 || dan >= BoardSize::DanSize || z < 0 || x < 0 || z > 18 || x > 18) return false;
    return !Occupied(dan, z, x) && !Occupied(dan, z, x + 1) && !Occupied(dan, z + 1, x) &&
           !Occupied(dan, z + 1, x + 1);
}

bool TileLayout::Place(int dan, int z, int x, SlotData::SlotType type) {
    if (!CanPlace(dan, z, x)) return false;
    // Taken before the push, so it is the new tile's own position in the list.
    auto index = static_cast<int16_t>(tiles.size());
    tiles.push_back({dan, z, x, type});
    for (int dz = 0; dz < 2; ++dz) {
        for (int dx = 0; dx < 2; ++dx) occupant[static_cast<size_t>(Cell(dan, z + dz, x + dx))] = index;
    }
    return true;
}

// Indices held by callers go stale here: after removing tile 3, the former tile 5 is tile 4.
void TileLayout::Remove(int index) {
    tiles.erase(tiles.begin() + index);
    Rebuild();
}

void TileLayout::Rebuild() {
    occupant.fill(-1);
    for (size_t i = 0; i < tiles.size(); ++i) {
        const TilePos& t = tiles[i];
        for (int dz = 0; dz < 2; ++dz) {
            for (int dx = 0; dx < 2; ++dx)
                occupant[static_cast<size_t>(Cell(t.dan, t.z + dz, t.x + dx))] = static_cast<int16_t>(i);
        }
    }
}

int TileLayout::Layers() const {
    int layers = 0;
    // Takes the highest layer in use, so an empty layout gives 0.
    for (const TilePos& t : tiles) layers = std::max(layers, t.dan + 1);
    return layers;
}

int TileLayout::CountOfType(SlotData::SlotType type) const {
    return static_cast<int>(
        std::count_if(tiles.begin(), tiles.end(), [&](const TilePos& t) { return t.type == type; }));
}

bool TileLayout::IsSupported(int dan, int z, int x) const {
    if (dan == 0) return true;
    // The four cells may belong to different tiles, so a tile may straddle several below.
    return Occupied(dan - 1, z, x) && Occupied(dan - 1, z, x + 1) && Occupied(dan - 1, z + 1, x) &&
           Occupied(dan - 1, z + 1, x + 1);
}

bool TileLayout::HasTileAbove(int index) const {
    const TilePos& t = tiles[static_cast<size_t>(index)];
    int up = t.dan + 1;
    // One covered cell is enough, and just the next layer up is looked at.
    return Occupied(up, t.z, t.x) || Occupied(up, t.z, t.x + 1) || Occupied(up, t.z + 1, t.x) ||
           Occupied(up, t.z + 1, t.x + 1);
}

int TileLayout::IndexAt(int dan, int z, int x) const {
    if (!BoardSize::InGrid(dan, z, x)) return -1;
    int index = occupant[static_cast<size_t>(Cell(dan, z, x))];
    if (index < 0) return -1;
    const TilePos& t = tiles[static_cast<size_t>(index)];
    // Matches the top-left cell alone: a tile at z 4, x 6 also covers z 5, x 7, but asking there
    // gives -1.
    return t.z == z && t.x == x ? index : -1;
}

int TileLayout::MirrorOf(int index) const {
    const TilePos& t = tiles[static_cast<size_t>(index)];
    // A tile at x = 4 covers columns 4 and 5, which mirror to 15 and 14, so its image starts at
    // 14. A tile at x = 9 is its own mirror. Types are not compared.
    return IndexAt(t.dan, t.z, 18 - t.x);
}

MstStage TileLayout::ToStage(int designNumber, int maxTime, int star3Time, int star2Time) const {
    MstStage stage;
    stage.stageNumber = designNumber;
    stage.maxTime = maxTime;
    stage.star3Time = star3Time;
    stage.star2Time = star2Time;
    for (const TilePos& t : tiles) {
        stage.SetCellType(t.dan, t.z, t.x, t.type);
        stage.SetCellType(t.dan, t.z, t.x + 1, SlotData::SlotType::Sub1);
        stage.SetCellType(t.dan, t.z + 1, t.x, SlotData::SlotType::Sub2);
        stage.SetCellType(t.dan, t.z + 1, t.x + 1, SlotData::SlotType::Sub3);
    }
    return stage;
}

TileLayout TileLayout::FromStage(const MstStage& stage) {
    TileLayout layout;
    for (int dan = 0; dan < BoardSize::DanSize; ++dan) {
        for (int z = 0; z < BoardSize::SlotSize; ++z) {
            for (int x = 0; x < BoardSize::SlotSize; ++x) {
                SlotData::SlotType type = stage.CellType(dan, z, x);
                // Cells are visited by layer, row and column, so tiles may be numbered differently
                // from the layout that wrote the stage. A piece that Place refuses is left out.
                if (SlotData::IsPiece(type)) layout.Place(dan, z, x, type);
            }
        }
    }
    return layout;
}
