#pragma once

#include <cairo.h>

#include "FontLibrary.h"
#include "SpriteCatalog.h"

namespace artgen {

// Draws the full-screen backgrounds (720 x 1280) of the title, the stage select and the game, and the logo.
class BackgroundPainter {
  public:
    static void Register(SpriteCatalog& catalog, const FontLibrary& fonts);

  private:
    static void Title(cairo_t* cr, double w, double h, const FontLibrary& fonts);
    static void StageSelect(cairo_t* cr, double w, double h);
    static void Game(cairo_t* cr, double w, double h);
    static void Logo(cairo_t* cr, double w, double h, const FontLibrary& fonts);
};

}  // namespace artgen
