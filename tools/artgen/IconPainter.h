/*
 * Declares the drawing functions for small pictures. The class has no fields, so a drawing gets
 * its cairo context, position and size as arguments. Star, Heart and Gem are public and take a
 * centre, so other painters can place them inside a larger picture; the private ones take only an
 * extent, which suits a sprite that fills its own canvas.
 */
#pragma once

#include <cairo.h>

#include "FontLibrary.h"
#include "SpriteCatalog.h"

namespace artgen {

// Draws the small pictures: stars, heart, diamond, lock and key, items, eggs, gifts and the gimmick effects.
class IconPainter {
  public:
    static void Register(SpriteCatalog& catalog, const FontLibrary& fonts);

    static void Star(cairo_t* cr, double cx, double cy, double radius, bool held);
    static void Heart(cairo_t* cr, double cx, double cy, double size);
    static void Gem(cairo_t* cr, double cx, double cy, double size);

  private:
    static void Lock(cairo_t* cr, double w, double h);
    static void Key(cairo_t* cr, double w, double h);
    static void ItemPicture(cairo_t* cr, int item, double size);
    static void ItemButton(cairo_t* cr, int item, double size);
    static void Egg(cairo_t* cr, double w, double h, bool hatched);
    static void Bucket(cairo_t* cr, double w, double h);
    static void Present(cairo_t* cr, double w, double h);
    static void Sparkle(cairo_t* cr, double w, double h);
    static void Spinner(cairo_t* cr, double w, double h);
    static void NoSignal(cairo_t* cr, double w, double h);
};

}  // namespace artgen
