#pragma once

#include <cairo.h>

#include <string>

#include "BambooFacePainter.h"
#include "CircleFacePainter.h"
#include "ContrastFacePainter.h"
#include "ExtendedFacePainter.h"
#include "FontLibrary.h"
#include "GimmickFacePainter.h"
#include "GlyphFacePainter.h"
#include "TileLook.h"

namespace artgen {

// Paints one whole tile face (the top with its rim and the face's picture, the shape mark of a special
// tile) into a cell, in one face set and size.
class TilePainter {
  public:
    // The largest growth of a picture in the larger look, and the margin it keeps from the face's edge.
    static constexpr double LargestGrowth = 1.3;
    static constexpr double GrowthMargin = 8;

    explicit TilePainter(const FontLibrary& fonts, TileLook look = {});
    // Paints `face` into the 128 x 172 area at the origin. Throws std::invalid_argument for an unknown name.
    void Paint(cairo_t* cr, const std::string& face) const;

  private:
    static void Base(cairo_t* cr);
    bool Picture(cairo_t* cr, const std::string& face) const;
    // How much the face's picture can grow about the face's centre and still keep the margin.
    double Growth(const std::string& face) const;

    TileLook look_;
    GlyphFacePainter glyphs_;
    CircleFacePainter circles_;
    BambooFacePainter bamboo_;
    ExtendedFacePainter extended_;
    GimmickFacePainter gimmicks_;
    ContrastFacePainter contrast_;
};

}  // namespace artgen
