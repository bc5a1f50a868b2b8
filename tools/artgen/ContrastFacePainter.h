#pragma once

#include <cairo.h>

#include <string>

#include "FontLibrary.h"

namespace artgen {

// Draws the dealt faces of the high-contrast set: a large numeral over a bold suit emblem for the three
// suits, large kanji for the winds and dragons and the extended pictures grown inside a black frame, all in
// saturated inks on a plain white face.
class ContrastFacePainter {
  public:
    // `large` lays the suits out for the larger look: the numeral grows and the emblem moves down.
    ContrastFacePainter(const FontLibrary& fonts, bool large) : fonts_(fonts), large_(large) {}
    // Returns false when the face is not one of this painter's.
    bool Paint(cairo_t* cr, const std::string& face) const;
    // The plain white face with its black rim that every tile of the set is drawn on.
    static void Base(cairo_t* cr);

  private:
    void Suit(cairo_t* cr, char suit, int number) const;
    static void Coin(cairo_t* cr, double cx, double cy, double radius);
    static void Stalks(cairo_t* cr, double cx, double cy, double height);
    void BigGlyph(cairo_t* cr, const char* glyph, double size, unsigned rgb) const;
    static void WhiteDragon(cairo_t* cr);
    static void Extended(cairo_t* cr, int number);

    const FontLibrary& fonts_;
    bool large_;
};

}  // namespace artgen
