#pragma once

#include <cairo.h>

#include "SpriteCatalog.h"

namespace artgen {

// Draws the time gauge (trough and its two fill looks) and the round item timer (frame and fill, two looks).
class GaugePainter {
  public:
    static void Register(SpriteCatalog& catalog);

  private:
    static void Trough(cairo_t* cr, double w, double h);
    static void Fill(cairo_t* cr, double w, double h, bool lastSeconds);
    static void TimerFrame(cairo_t* cr, double size, bool low);
    static void TimerFill(cairo_t* cr, double size, bool low);
};

}  // namespace artgen
