#include "TilePainter.h"

#include <algorithm>
#include <stdexcept>

#include "Draw.h"
#include "TileMarkPainter.h"
#include "TileStyle.h"

namespace artgen {

namespace {

// The special looks keep their size in every look: both states of the time tile must match.
bool Grows(const std::string& face) {
    return face != "G1" && face != "G1_penalty" && face != "G2" && face != "Hidden" && face != "Side";
}

}  // namespace

TilePainter::TilePainter(const FontLibrary& fonts, TileLook look)
    : look_(look), glyphs_(fonts), gimmicks_(fonts), contrast_(fonts, look.large) {}

void TilePainter::Paint(cairo_t* cr, const std::string& face) const {
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, TileStyle::Width, TileStyle::Height);
    cairo_clip(cr);
    if (face != "Side" && look_.contrast)
        ContrastFacePainter::Base(cr);
    else if (face != "Side")
        Base(cr);
    const double growth = look_.large && Grows(face) ? Growth(face) : 1.0;
    cairo_save(cr);
    cairo_translate(cr, TileStyle::CenterX, TileStyle::CenterY);
    cairo_scale(cr, growth, growth);
    cairo_translate(cr, -TileStyle::CenterX, -TileStyle::CenterY);
    bool painted = Picture(cr, face);
    cairo_restore(cr);
    // Corner letters and marks stay in their corners whatever the picture's size.
    glyphs_.Corner(cr, face, look_.contrast ? 24 : 17);
    TileMarkPainter::Paint(cr, face);
    cairo_restore(cr);
    if (!painted) throw std::invalid_argument("unknown tile face " + face);
}

bool TilePainter::Picture(cairo_t* cr, const std::string& face) const {
    if (look_.contrast && contrast_.Paint(cr, face)) return true;
    return glyphs_.Paint(cr, face) || circles_.Paint(cr, face) || bamboo_.Paint(cr, face) ||
           extended_.Paint(cr, face) || gimmicks_.Paint(cr, face);
}

double TilePainter::Growth(const std::string& face) const {
    // The picture is drawn once unscaled to measure its ink.
    cairo_surface_t* probe = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* pcr = cairo_create(probe);
    Picture(pcr, face);
    cairo_destroy(pcr);
    double x = 0, y = 0, w = 0, h = 0;
    cairo_recording_surface_ink_extents(probe, &x, &y, &w, &h);
    cairo_surface_destroy(probe);
    if (w <= 0 || h <= 0) return 1.0;
    const double cx = TileStyle::CenterX, cy = TileStyle::CenterY, m = GrowthMargin;
    double growth = LargestGrowth;
    auto limit = [&growth](double room, double reach) {
        if (reach > 0) growth = std::min(growth, room / reach);
    };
    limit(cx - m, cx - x);
    limit(TileStyle::Width - m - cx, x + w - cx);
    limit(cy - m, cy - y);
    limit(TileStyle::Height - m - cy, y + h - cy);
    return std::max(1.0, growth);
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
