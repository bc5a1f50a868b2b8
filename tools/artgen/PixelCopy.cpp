/*
 * Copies pixels straight through memory, mapping each target pixel of the widened rectangle back
 * to a source pixel, so image and gutter are filled in one pass.
 */
#include "PixelCopy.h"

#include <algorithm>
#include <cstdint>

namespace artgen::pixels {

void BlitWithGutter(cairo_surface_t* source, cairo_surface_t* target, int x, int y, int gutter) {
    // Pending drawing must reach memory before the data pointers are used.
    cairo_surface_flush(source);
    cairo_surface_flush(target);
    const int sw = cairo_image_surface_get_width(source), sh = cairo_image_surface_get_height(source);
    const int tw = cairo_image_surface_get_width(target), th = cairo_image_surface_get_height(target);
    const int sstride = cairo_image_surface_get_stride(source),
              tstride = cairo_image_surface_get_stride(target);
    const unsigned char* sdata = cairo_image_surface_get_data(source);
    unsigned char* tdata = cairo_image_surface_get_data(target);
    for (int ty = y - gutter; ty < y + sh + gutter; ++ty) {
        if (ty < 0 || ty >= th) continue;
        // With y = 2 and gutter = 2, target rows 0 to 2 all read source row 0.
        int sy = std::clamp(ty - y, 0, sh - 1);
        // Strides count bytes, so the row offset is added before the cast to 32-bit pixels.
        auto* row = reinterpret_cast<const std::uint32_t*>(sdata + sy * sstride);
        auto* out = reinterpret_cast<std::uint32_t*>(tdata + ty * tstride);
        for (int tx = x - gutter; tx < x + sw + gutter; ++tx) {
            if (tx < 0 || tx >= tw) continue;
            out[tx] = row[std::clamp(tx - x, 0, sw - 1)];
        }
    }
    cairo_surface_mark_dirty(target);
}

}  // namespace artgen::pixels
