#pragma once

#include <cairo.h>

#include "SpriteCatalog.h"

namespace artgen {

// Draws the take-back pictures of the Game scene: the undo button (a hooked arrow turning back) and the
// rewind offer's picture (two arrowheads running back).
class UndoIconPainter {
  public:
    static void Register(SpriteCatalog& catalog);

  private:
    static void Disc(cairo_t* cr, double size, double c, double r, bool rewind);
    static void UndoArrow(cairo_t* cr, double r);
    static void RewindArrows(cairo_t* cr, double r);
    static void Picture(cairo_t* cr, double size, bool rewind);
};

}  // namespace artgen
