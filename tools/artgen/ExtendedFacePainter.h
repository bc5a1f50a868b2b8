#pragma once

#include <cairo.h>

#include <string>

namespace artgen {

// Draws the extended faces E1-E16: one picture each (sun, moon, star, ...) inside a gold frame that marks
// the whole family as apart from the standard tiles.
class ExtendedFacePainter {
  public:
    // Returns false when the face is not one of this painter's.
    bool Paint(cairo_t* cr, const std::string& face) const;
    // Draws picture `number` (1-16) centred on the origin, about 84 px across.
    static void Picture(cairo_t* cr, int number);

  private:
    static void Frame(cairo_t* cr);
};

}  // namespace artgen
