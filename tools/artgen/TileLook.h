#pragma once

#include <string>
#include <vector>

namespace artgen {

// Which face set a tile atlas is drawn in (the classic ivory set or the high-contrast one) and whether its
// pictures are drawn larger on the face; each combination is one atlas file of its own.
struct TileLook {
    bool contrast = false;
    bool large = false;

    // The atlas's file name without extension: "Tiles", "TilesLarge", "TilesContrast", "TilesContrastLarge".
    std::string AtlasName() const {
        return std::string("Tiles") + (contrast ? "Contrast" : "") + (large ? "Large" : "");
    }
    // Every look, the classic set at its normal size first.
    static std::vector<TileLook> All() {
        return {{false, false}, {false, true}, {true, false}, {true, true}};
    }
};

}  // namespace artgen
