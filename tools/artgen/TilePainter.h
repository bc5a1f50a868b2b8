#pragma once

#include <cairo.h>

#include <string>

#include "BambooFacePainter.h"
#include "CircleFacePainter.h"
#include "ExtendedFacePainter.h"
#include "FontLibrary.h"
#include "GimmickFacePainter.h"
#include "GlyphFacePainter.h"

namespace artgen {

// Paints one whole tile face (the ivory top with its bevel and the face's picture) into a cell.
class TilePainter {
  public:
    explicit TilePainter(const FontLibrary& fonts);
    // Paints `face` into the 128 x 172 area at the origin. Throws std::invalid_argument for an unknown name.
    void Paint(cairo_t* cr, const std::string& face) const;

  private:
    static void Base(cairo_t* cr);

    GlyphFacePainter glyphs_;
    CircleFacePainter circles_;
    BambooFacePainter bamboo_;
    ExtendedFacePainter extended_;
    GimmickFacePainter gimmicks_;
};

}  // namespace artgen
