#pragma once

#include <cairo.h>

#include <string>

#include "Color.h"

namespace artgen {

// Draws the bamboo suit: the bird of S1 and the stick arrangements of S2-S9.
class BambooFacePainter {
  public:
    // Returns false when the face is not one of this painter's.
    bool Paint(cairo_t* cr, const std::string& face) const;

  private:
    static void Stick(cairo_t* cr, double cx, double cy, double height, Color color, double angle = 0);
    static void Bird(cairo_t* cr);
};

}  // namespace artgen
