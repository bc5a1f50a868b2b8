#include "TilePainter.h"

#include <stdexcept>

#include "Draw.h"
#include "TileStyle.h"

namespace artgen {

TilePainter::TilePainter(const FontLibrary& fonts) : glyphs_(fonts), gimmicks_(fonts) {}

void TilePainter::Paint(cairo_t* cr, const std::string& face) const {
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, TileStyle::Width, TileStyle::Height);
    cairo_clip(cr);
    if (face != "Side") Base(cr);
    bool painted = glyphs_.Paint(cr, face) || circles_.Paint(cr, face) || bamboo_.Paint(cr, face) ||
                   extended_.Paint(cr, face) || gimmicks_.Paint(cr, face);
    cairo_restore(cr);
    if (!painted) throw std::invalid_argument("unknown tile face " + face);
}

void TilePainter::Base(cairo_t* cr) {
    const double w = TileStyle::Width, h = TileStyle::Height;
    // Opaque all over: the rim colour reaches the cell's edge so filtering never pulls in transparency.
    cairo_rectangle(cr, 0, 0, w, h);
    draw::FillVertical(cr, 0, h, TileStyle::Rim.Shade(0.2), TileStyle::Rim.Shade(-0.1));
    cairo_new_path(cr);
    draw::RoundedRect(cr, 2.5, 2.5, w - 5, h - 5, 13);
    draw::FillVertical(cr, 0, h, TileStyle::Ivory, TileStyle::IvoryShade);
    cairo_new_path(cr);
    // Bevel: a light top-left edge and a warm shade bottom-right.
    draw::RoundedRect(cr, 4, 4, w - 8, h - 8, 11);
    cairo_pattern_t* bevel = cairo_pattern_create_linear(0, 0, w, h);
    cairo_pattern_add_color_stop_rgba(bevel, 0, 1, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(bevel, 0.5, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(bevel, 1, 0.55, 0.45, 0.3, 0.35);
    cairo_set_source(cr, bevel);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_pattern_destroy(bevel);
    // A soft sheen across the upper half.
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_pattern_t* sheen = cairo_pattern_create_radial(w * 0.3, h * 0.2, 0, w * 0.3, h * 0.2, h * 0.7);
    cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(sheen, 1, 1, 1, 1, 0);
    cairo_set_source(cr, sheen);
    cairo_fill(cr);
    cairo_pattern_destroy(sheen);
}

}  // namespace artgen
