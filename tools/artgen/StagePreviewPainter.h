#pragma once

#include <cairo.h>

#include "SpriteCatalog.h"

namespace artgen {

// Draws the stage pictures "stage_1" ... "stage_200" of the stage select: a little heap of tiles on a card,
// its shape and colours fixed by the stage number, so neighbouring stages look different.
class StagePreviewPainter {
  public:
    static constexpr int StageCount = 200;
    static void Register(SpriteCatalog& catalog);

  private:
    static void Preview(cairo_t* cr, double size, int stage);
};

}  // namespace artgen
