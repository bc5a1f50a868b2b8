#pragma once

#include "FontLibrary.h"
#include "SpriteCatalog.h"

namespace artgen {

// Draws the small pictures on the display settings' choices: a tile of each face set and a swatch of each
// table's cloth.
class ThemeSamplePainter {
  public:
    static constexpr int Width = 84;
    static constexpr int Height = 112;

    static void Register(SpriteCatalog& catalog, const FontLibrary& fonts);
};

}  // namespace artgen
