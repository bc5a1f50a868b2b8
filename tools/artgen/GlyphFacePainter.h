#pragma once

#include <cairo.h>

#include <string>

#include "FontLibrary.h"

namespace artgen {

// Draws the faces written with kanji: the characters suit, the four winds and the three dragons.
class GlyphFacePainter {
  public:
    explicit GlyphFacePainter(const FontLibrary& fonts) : fonts_(fonts) {}
    // Returns false when the face is not one of this painter's.
    bool Paint(cairo_t* cr, const std::string& face) const;
    // The wind faces' corner letter (E, S, W, N) at a font size; false for any other face. It is drawn
    // apart from the picture so a larger picture leaves the corner where it is.
    bool Corner(cairo_t* cr, const std::string& face, double size) const;

  private:
    void Character(cairo_t* cr, int number) const;
    void Wind(cairo_t* cr, const char* glyph) const;
    void WhiteDragon(cairo_t* cr) const;

    const FontLibrary& fonts_;
};

}  // namespace artgen
