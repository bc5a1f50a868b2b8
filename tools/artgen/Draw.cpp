/*
 * Supplies the path outlines, gradient fills, soft shadow and text that the painters build their
 * pictures from. The shape functions only append a closed outline to the current path and leave
 * colouring to the caller. FillVertical and Gloss paint that path and keep it, so fills can be
 * stacked and followed by a stroke, whereas SoftShadow and CenteredText leave the path empty.
 * Colours, fonts and sizes are read in the user space in force at the call.
 */
#include "Draw.h"

#include <cmath>

namespace artgen::draw {

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Limits the radius to half the shorter side so that opposite corners cannot overlap: a 60 x
    // 10 box asked for radius 8 gets 5. The straight edges come from cairo joining the end of one
    // arc to the start of the next.
    radius = std::fmin(radius, std::fmin(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double radius) {
    // Without a new sub-path cairo would draw a line from the current point to the start of the
    // circle.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner) {
    cairo_new_sub_path(cr);
    // Ten points, 36 degrees apart, alternate between the two radii. The first is at -90 degrees,
    // which points up because y grows downwards. With outer 42 and inner 0.44 the notches lie at
    // 18.48.
    for (int i = 0; i < 10; ++i) {
        double radius = (i % 2 == 0) ? outer : outer * inner;
        double angle = -M_PI / 2 + i * M_PI / 5;
        cairo_line_to(cr, cx + radius * std::cos(angle), cy + radius * std::sin(angle));
    }
    cairo_close_path(cr);
}

void HeartPath(cairo_t* cr, double cx, double cy, double w, double h) {
    double top = cy - h * 0.5;
    double bottom = cy + h * 0.5;
    // The notch between the lobes sits 24% down from the top. The outline climbs the left side
    // from the bottom point to this notch, then mirrors it on the right.
    double dip = top + h * 0.24;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, bottom);
    cairo_curve_to(cr, cx - w * 0.18, bottom - h * 0.2, cx - w * 0.52, cy + h * 0.08, cx - w * 0.5,
                   cy - h * 0.18);
    cairo_curve_to(cr, cx - w * 0.48, top - h * 0.02, cx - w * 0.08, top - h * 0.06, cx, dip);
    cairo_curve_to(cr, cx + w * 0.08, top - h * 0.06, cx + w * 0.48, top - h * 0.02, cx + w * 0.5,
                   cy - h * 0.18);
    cairo_curve_to(cr, cx + w * 0.52, cy + h * 0.08, cx + w * 0.18, bottom - h * 0.2, cx, bottom);
    cairo_close_path(cr);
}

void DiamondPath(cairo_t* cr, double cx, double cy, double w, double h) {
    double top = cy - h * 0.5;
    // The widest point is 32% down. For h = 14 and cy = 10 the top is at 3, the crown at 7.48 and
    // the point at 17.
    double crown = top + h * 0.32;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - w * 0.28, top);
    cairo_line_to(cr, cx + w * 0.28, top);
    cairo_line_to(cr, cx + w * 0.5, crown);
    cairo_line_to(cr, cx, cy + h * 0.5);
    cairo_line_to(cr, cx - w * 0.5, crown);
    cairo_close_path(cr);
}

// The caller owns the returned pattern and has to destroy it.
cairo_pattern_t* VerticalGradient(double y0, double y1, Color top, Color bottom) {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, y0, 0, y1);
    top.AddStop(pattern, 0);
    bottom.AddStop(pattern, 1);
    return pattern;
}

void FillVertical(cairo_t* cr, double y0, double y1, Color top, Color bottom) {
    cairo_pattern_t* pattern = VerticalGradient(y0, y1, top, bottom);
    cairo_set_source(cr, pattern);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the source, so ours can go at once.
    cairo_pattern_destroy(pattern);
}

// The white fades to nothing at `radius`, so parts of the path further out keep their colour.
void Gloss(cairo_t* cr, double cx, double cy, double radius, double strength) {
    cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(pattern, 0, 1, 1, 1, strength);
    cairo_pattern_add_color_stop_rgba(pattern, 1, 1, 1, 1, 0);
    cairo_set_source(cr, pattern);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(pattern);
}

void SoftShadow(cairo_t* cr, double dx, double dy, double spread, double alpha) {
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_new_path(cr);
    const int passes = 6;
    for (int i = passes; i >= 1; --i) {
        double grow = spread * i / passes;
        cairo_save(cr);
        cairo_translate(cr, dx, dy);
        cairo_append_path(cr, path);
        // Half of a stroke falls inside the path, hence twice the growth.
        cairo_set_line_width(cr, grow * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_source_rgba(cr, 0, 0, 0, alpha / passes);
        cairo_fill_preserve(cr);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    cairo_path_destroy(path);
}

namespace {

void ApplyFont(cairo_t* cr, const TextStyle& style) {
    cairo_set_font_face(cr, style.face);
    cairo_set_font_size(cr, style.size);
    cairo_font_options_t* options = cairo_font_options_create();
    // Without hinting, glyph shapes and advances are not snapped to the pixel grid, and grey
    // antialiasing avoids coloured fringes. Callers wrap this in save and restore to keep the font
    // change local.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

}  // namespace

// Measures ink, not advance, so text of spaces alone has no width. The style's outline and weight
// are not included.
void TextSize(cairo_t* cr, const std::string& text, const TextStyle& style, double& w, double& h) {
    cairo_save(cr);
    ApplyFont(cr, style);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_restore(cr);
    w = extents.width;
    h = extents.height;
}

void CenteredText(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& style) {
    cairo_save(cr);
    ApplyFont(cr, style);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_new_path(cr);
    // The bearings are the offset from the pen to the ink box. With width 20, x_bearing 2 and cx
    // 50 the pen starts at 38 and the ink covers 40 to 60.
    cairo_move_to(cr, cx - extents.width / 2 - extents.x_bearing,
                  cy - extents.height / 2 - extents.y_bearing);
    cairo_text_path(cr, text.c_str());
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (style.outline > 0) {
        // The outline goes under the fill, and the fill's own extra stroke hides part of it.
        // Outline 3 with weight 2 gives a width of 8: 4 outside the glyph, of which 1 is covered,
        // leaving 3 visible.
        cairo_set_line_width(cr, style.outline * 2 + style.weight);
        style.outlineColor.Use(cr);
        cairo_stroke_preserve(cr);
    }
    style.fill.Use(cr);
    if (style.weight > 0) {
        cairo_set_line_width(cr, style.weight);
        cairo_stroke_preserve(cr);
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace artgen::draw
