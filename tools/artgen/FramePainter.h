#pragma once

#include <cairo.h>

#include "Color.h"
#include "SpriteCatalog.h"

namespace artgen {

// Draws the stretchable panels: dialog and result frames, the back filter, bars, pills and cards.
class FramePainter {
  public:
    static void Register(SpriteCatalog& catalog);

    // A framed panel: outer band in `band`, cream inside; `inset` is the band's width.
    static void Panel(cairo_t* cr, double w, double h, Color band, double radius, double inset);
};

}  // namespace artgen
