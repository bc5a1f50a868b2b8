/*
 * Builds a layout upwards, one rule letter per layer. Each new layer is derived from the tiles
 * directly beneath it, and the layout itself decides whether a candidate is supported and can be
 * placed.
 */
#include "LayerStacker.h"

#include <vector>

namespace {

bool HasTile(const TileLayout& layout, int dan, int z, int x) {
    return layout.IndexAt(dan, z, x) >= 0;
}

}  // namespace

int LayerStacker::AddLayer(TileLayout& layout, int fromDan, char rule) {
    // Copied first, so that placing tiles does not disturb the walk over the layout.
    std::vector<TilePos> below;
    for (const TilePos& t : layout.Tiles()) {
        if (t.dan == fromDan) below.push_back(t);
    }
    int up = fromDan + 1, placed = 0;
    for (const TilePos& t : below) {
        int z = t.z, x = t.x;
        bool wanted = false;
        switch (rule) {
            case 'O':
                z += 1;
                x += 1;
                wanted = true;
                break;
            case 'H':
                x += 1;
                wanted = true;
                break;
            case 'R':
                // Needs neighbours on both sides in x: of tiles at x 0, 2 and 4 in a row, only the
                // one at 2 qualifies.
                wanted = HasTile(layout, fromDan, z, x - 2) && HasTile(layout, fromDan, z, x + 2);
                break;
            case 'C':
                wanted = HasTile(layout, fromDan, z, x - 2) && HasTile(layout, fromDan, z, x + 2) &&
                         HasTile(layout, fromDan, z - 2, x) && HasTile(layout, fromDan, z + 2, x);
                break;
            case 'A':
                wanted = true;
                break;
            default:
                break;
        }
        if (wanted && layout.IsSupported(up, z, x) && layout.Place(up, z, x)) ++placed;
    }
    return placed;
}

// Stops at the wanted height, at the end of the rules or at a layer that gets no tile, as with an
// unknown letter, and returns the height reached.
int LayerStacker::Stack(TileLayout& layout, const std::string& rules, int layers) {
    int built = layout.Layers();
    for (size_t i = 0; built < layers && i < rules.size(); ++i) {
        if (AddLayer(layout, built - 1, rules[i]) == 0) break;
        ++built;
    }
    return built;
}
