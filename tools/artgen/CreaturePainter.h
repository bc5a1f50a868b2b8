#pragma once

#include <cairo.h>

#include "Color.h"
#include "FontLibrary.h"
#include "SpriteCatalog.h"

namespace artgen {

// Draws the characters: the rabbit mascot of the title, the two running rabbits and the dust runner.
class CreaturePainter {
  public:
    static void Register(SpriteCatalog& catalog, const FontLibrary& fonts);

  private:
    static void Mascot(cairo_t* cr, double w, double h, const FontLibrary& fonts);
    // A rabbit in side view facing right; `stretched` picks the stride.
    static void Runner(cairo_t* cr, double w, Color fur, bool stretched);
    static void DustRunner(cairo_t* cr, double w);
};

}  // namespace artgen
