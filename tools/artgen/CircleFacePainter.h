#pragma once

#include <cairo.h>

#include <string>

#include "Color.h"

namespace artgen {

// Draws the circles suit P1-P9 in the traditional dot arrangements.
class CircleFacePainter {
  public:
    // Returns false when the face is not one of this painter's.
    bool Paint(cairo_t* cr, const std::string& face) const;

    // One ringed coin of the suit; also used by the sprites.
    static void Coin(cairo_t* cr, double cx, double cy, double radius, Color color);

  private:
    static void GrandCoin(cairo_t* cr);
};

}  // namespace artgen
