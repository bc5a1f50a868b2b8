#pragma once

#include <cairo.h>

#include "Color.h"
#include "FontLibrary.h"
#include "SpriteCatalog.h"

namespace artgen {

// Draws the full-screen backgrounds (720 x 1280) of the title, the stage select and the game's two tables,
// and the logo.
class BackgroundPainter {
  public:
    // The cloth of a game table: its colour at the centre, further out and at the edge.
    struct Felt {
        Color centre, middle, edge;
    };
    static constexpr Felt GreenFelt{Color::Hex(0x2f9a6a), Color::Hex(0x17604a), Color::Hex(0x0c3a2f)};
    static constexpr Felt NavyFelt{Color::Hex(0x3b5ea8), Color::Hex(0x1c2f66), Color::Hex(0x0b1433)};

    static void Register(SpriteCatalog& catalog, const FontLibrary& fonts);
    // The felt's radial gradient over a w x h area at the origin.
    static void FeltFill(cairo_t* cr, double w, double h, const Felt& felt);

  private:
    static void Title(cairo_t* cr, double w, double h, const FontLibrary& fonts);
    static void StageSelect(cairo_t* cr, double w, double h);
    static void Game(cairo_t* cr, double w, double h, const Felt& felt);
    static void Logo(cairo_t* cr, double w, double h, const FontLibrary& fonts);
};

}  // namespace artgen
