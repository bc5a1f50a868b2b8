#pragma once

#include <cairo.h>

#include "Color.h"
#include "SpriteCatalog.h"

namespace artgen {

// Draws the buttons: stretchable candy buttons, round icon buttons and the settings toggles.
class ButtonPainter {
  public:
    static void Register(SpriteCatalog& catalog);

    // A glossy rounded button body filling w x h (the lowest 8 px are its raised edge).
    static void Body(cairo_t* cr, double w, double h, Color color, double radius);
    // A round button of diameter `size` whose white icon `icon` draws centred on the origin.
    static void Round(cairo_t* cr, double size, Color color, void (*icon)(cairo_t*, double scale));

  private:
    static void Toggle(cairo_t* cr, double w, double h, bool on);
};

}  // namespace artgen
