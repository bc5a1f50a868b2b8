#pragma once

#include <cairo.h>

// Copies between image surfaces pixel for pixel (no blending, no filtering).
namespace artgen::pixels {

// Copies all of `source` to (x, y) of `target` and repeats its outermost pixels `gutter` pixels outwards,
// so texture filtering at the edge of an atlas cell never picks up a neighbour.
void BlitWithGutter(cairo_surface_t* source, cairo_surface_t* target, int x, int y, int gutter);

}  // namespace artgen::pixels
