#pragma once

#include <cairo.h>

#include <string>

#include "FontLibrary.h"

namespace artgen {

// Draws the special looks: the time tile in its free and its costly state, the dust tile, the cover of a
// hidden-face tile and the texture of the tile's body.
class GimmickFacePainter {
  public:
    explicit GimmickFacePainter(const FontLibrary& fonts) : fonts_(fonts) {}
    // Returns false when the face is not one of this painter's. "Side" paints the whole cell.
    bool Paint(cairo_t* cr, const std::string& face) const;

    // A stopwatch centred on (cx, cy); used by the time tile and the stop item.
    static void Stopwatch(cairo_t* cr, double cx, double cy, double radius, bool penalty);
    // A puff of dust centred on (cx, cy); with eyes it is the dust tile's little creature.
    static void DustCloud(cairo_t* cr, double cx, double cy, double scale, bool withEyes = true);

  private:
    void TimeTile(cairo_t* cr, bool penalty) const;
    void Curtain(cairo_t* cr) const;
    static void Side(cairo_t* cr);

    const FontLibrary& fonts_;
};

}  // namespace artgen
