/*
 * Paints a glossy disc with a white sign on it and registers it as sprites. Every sprite callback
 * goes through Picture, which draws the disc, then the undo arc or the rewind arrowheads around a
 * moved origin, then the gloss on top. The steps hand shapes on through cairo's current path, so
 * their order matters.
 */
#include "UndoIconPainter.h"

#include <cmath>

#include "ButtonPainter.h"
#include "Draw.h"
#include "UiStyle.h"

namespace artgen {

namespace {

const Color UndoColor = UiStyle::Green.Shade(-0.1);
const Color RewindColor = UiStyle::Orange;

// Works on the path the caller has built. The stroke keeps that path, and the white fill then
// covers the line's inner half, so about 2 of its 4 units show outside the shape.
void WhiteWithRim(cairo_t* cr) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    UiStyle::Outline.WithAlpha(0.6).Use(cr);
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    UiStyle::White.Use(cr);
    cairo_fill(cr);
}

}  // namespace

void UndoIconPainter::Disc(cairo_t* cr, double size, double c, double r, bool rewind) {
    const Color color = rewind ? RewindColor : UndoColor;
    draw::Circle(cr, c, c, r);
    draw::SoftShadow(cr, 0, size * 0.02, size * 0.03, 0.3);
    draw::Circle(cr, c, c, r);
    draw::FillVertical(cr, c - r, c + r, color.Shade(0.35), color.Shade(-0.2));
    color.Shade(-0.5).Use(cr);
    cairo_set_line_width(cr, size * 0.03);
    cairo_stroke(cr);
    draw::Circle(cr, c, c, r * 0.86);
    UiStyle::White.WithAlpha(0.4).Use(cr);
    cairo_set_line_width(cr, size * 0.015);
    cairo_stroke(cr);
}

// A thick arc over the top from right to left, ending in an arrowhead that points down and back.
void UndoIconPainter::UndoArrow(cairo_t* cr, double r) {
    const double outer = r, inner = r * 0.56;
    const double from = M_PI * 0.25, to = M_PI * 1.08;
    cairo_new_sub_path(cr);
    // Cairo's y axis points down, so 45 degrees is the lower right. The outer edge runs from there
    // back over the top to 165.6 degrees on the left, a sweep of 239.4 degrees, and the inner edge
    // returns the same way.
    cairo_arc_negative(cr, 0, r * 0.12, outer, from, -to + 2 * M_PI);
    cairo_arc(cr, 0, r * 0.12, inner, -to + 2 * M_PI, from);
    cairo_close_path(cr);
    // The head at the arc's left end, pointing down.
    const double a = -to + 2 * M_PI, mid = (outer + inner) / 2, half = (outer - inner) * 0.95;
    const double hx = std::cos(a) * mid, hy = r * 0.12 + std::sin(a) * mid;
    cairo_move_to(cr, hx - half, hy);
    cairo_line_to(cr, hx + half, hy);
    cairo_line_to(cr, hx, hy + half * 1.15);
    cairo_close_path(cr);
    WhiteWithRim(cr);
}

// Two arrowheads pointing left, the second behind the first.
void UndoIconPainter::RewindArrows(cairo_t* cr, double r) {
    for (int i = 0; i < 2; ++i) {
        // With r = 100 the tips lie at -55 and 20 and each head is 75 long, so the second tip
        // touches the first head's back edge.
        const double x = -r * 0.55 + i * r * 0.75;
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + r * 0.75, -r * 0.6);
        cairo_line_to(cr, x + r * 0.75, r * 0.6);
        cairo_close_path(cr);
    }
    WhiteWithRim(cr);
}

void UndoIconPainter::Picture(cairo_t* cr, double size, bool rewind) {
    const double c = size / 2, r = size * 0.44;
    Disc(cr, size, c, r, rewind);
    cairo_save(cr);
    cairo_translate(cr, c, c);
    if (rewind) {
        RewindArrows(cr, r * 0.62);
    } else {
        UndoArrow(cr, r * 0.58);
    }
    cairo_restore(cr);
    draw::Circle(cr, c, c, r);
    draw::Gloss(cr, c - r * 0.35, c - r * 0.45, r * 0.9, 0.3);
    // cairo_restore does not bring back an earlier path, so a leftover circle would join the
    // caller's next shape.
    cairo_new_path(cr);
}

void UndoIconPainter::Register(SpriteCatalog& catalog) {
    catalog.Add({"ItemUndo", 160, 160, std::nullopt, [](cairo_t* cr, int w, int) { Picture(cr, w, false); }});
    catalog.Add(
        {"ItemRewind", 160, 160, std::nullopt, [](cairo_t* cr, int w, int) { Picture(cr, w, true); }});
    catalog.Add({"ItemButtonUndo", 128, 128, std::nullopt, [](cairo_t* cr, int w, int) {
                     ButtonPainter::Body(cr, w, w, UiStyle::Cream.Shade(-0.05), 26);
                     cairo_save(cr);
                     // At 128 units the picture is 102.4 wide with 12.8 free on either side, but
                     // only 7.68 above it.
                     cairo_translate(cr, w * 0.1, w * 0.06);
                     Picture(cr, w * 0.8, false);
                     cairo_restore(cr);
                 }});
}

}  // namespace artgen
