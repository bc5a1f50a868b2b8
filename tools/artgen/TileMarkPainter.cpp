/*
 * Maps a face name to a kind of mark and draws that mark twice, each time as a badge with a symbol
 * on top. Paint picks the kind, Mark chooses badge, symbol and symbol size, and the helpers draw
 * around the centre they are given. The badge must come first, since its white fill would cover
 * the symbol.
 */
#include "TileMarkPainter.h"

#include <cmath>

#include "Color.h"
#include "Draw.h"

namespace artgen {

namespace {

const Color markInk = Color::Hex(0x111111);
const Color markPaper = Color::Hex(0xffffff);

}  // namespace

bool TileMarkPainter::Paint(cairo_t* cr, const std::string& face) {
    Kind kind;
    if (face == "G1")
        kind = Kind::Time;
    else if (face == "G1_penalty")
        kind = Kind::TimePenalty;
    else if (face == "G2")
        kind = Kind::Dust;
    else if (face == "Hidden")
        kind = Kind::Hidden;
    else
        return false;
    // Two corners, so a mark still shows when a neighbour hides one of them.
    Mark(cr, kind, FirstX, FirstY);
    // The two centres add up to 128 and 172, the face's size, so the marks swap places under a
    // half turn.
    Mark(cr, kind, SecondX, SecondY);
    return true;
}

void TileMarkPainter::Mark(cairo_t* cr, Kind kind, double cx, double cy) {
    cairo_save(cr);
    // Saving the context does not save the path, so anything an earlier painter left there would
    // be filled along with the badge.
    cairo_new_path(cr);
    if (kind == Kind::TimePenalty)
        TriangleBadge(cr, cx, cy);
    else
        RoundBadge(cr, cx, cy);
    switch (kind) {
        case Kind::Time:
            Hourglass(cr, cx, cy, Radius * 0.62);
            break;
        case Kind::TimePenalty:
            // The triangle is narrow at the top, so its hourglass is smaller and sits 0.22 * 15 =
            // 3.3 pixels lower than in the round badge.
            Hourglass(cr, cx, cy + Radius * 0.22, Radius * 0.48);
            break;
        case Kind::Dust:
            Cloud(cr, cx, cy, Radius * 0.62);
            break;
        case Kind::Hidden:
            Eye(cr, cx, cy, Radius * 0.7);
            break;
    }
    cairo_restore(cr);
}

void TileMarkPainter::RoundBadge(cairo_t* cr, double cx, double cy) {
    draw::Circle(cr, cx, cy, Radius);
    markPaper.Use(cr);
    // Keeps the circle's path so that the same outline can be stroked.
    cairo_fill_preserve(cr);
    markInk.Use(cr);
    cairo_set_line_width(cr, 2.6);
    cairo_stroke(cr);
}

void TileMarkPainter::TriangleBadge(cairo_t* cr, double cx, double cy) {
    // A warning sign: a triangle standing on its base, a little larger than the round badge.
    const double r = Radius * 1.22;
    // The corners lie at -90, 30 and 150 degrees, the first pointing up because y grows downwards.
    // A triangle reaches r above its centre but only r / 2 below, so the centre is lowered by 3:
    // with r = 18.3 it spans from about 15.3 above cy to 12.2 below.
    for (int i = 0; i < 3; ++i) {
        const double a = -M_PI / 2 + i * 2 * M_PI / 3;
        const double x = cx + std::cos(a) * r, y = cy + Radius * 0.2 + std::sin(a) * r;
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    markPaper.Use(cr);
    cairo_fill_preserve(cr);
    markInk.Use(cr);
    cairo_set_line_width(cr, 2.6);
    cairo_stroke(cr);
}

void TileMarkPainter::Hourglass(cairo_t* cr, double cx, double cy, double size) {
    const double w = size * 0.8, h = size;
    // Two glasses meeting at the waist, with the bars at top and bottom.
    cairo_move_to(cr, cx - w, cy - h);
    cairo_line_to(cr, cx + w, cy - h);
    // The waist keeps 12% of the half width on each side, so the two glasses stay joined by a
    // narrow neck.
    cairo_line_to(cr, cx + w * 0.12, cy);
    cairo_line_to(cr, cx + w, cy + h);
    cairo_line_to(cr, cx - w, cy + h);
    cairo_line_to(cr, cx - w * 0.12, cy);
    cairo_close_path(cr);
    markInk.Use(cr);
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // Sand: the lower glass filled, a thin stream through the waist.
    cairo_move_to(cr, cx, cy + h * 0.35);
    cairo_line_to(cr, cx + w * 0.75, cy + h);
    cairo_line_to(cr, cx - w * 0.75, cy + h);
    cairo_close_path(cr);
    cairo_fill(cr);
    // The sand left in the upper glass, a triangle that ends just above the waist.
    cairo_move_to(cr, cx - w * 0.5, cy - h * 0.6);
    cairo_line_to(cr, cx + w * 0.5, cy - h * 0.6);
    cairo_line_to(cr, cx, cy - h * 0.1);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Both bars are 2.4 high and overlap the glass edge by 0.8, so no gap shows between them.
    cairo_rectangle(cr, cx - w * 1.2, cy - h - 1.6, w * 2.4, 2.4);
    cairo_rectangle(cr, cx - w * 1.2, cy + h - 0.8, w * 2.4, 2.4);
    cairo_fill(cr);
}

void TileMarkPainter::Cloud(cairo_t* cr, double cx, double cy, double size) {
    // A solid cloud of three puffs on a flat bottom, with two specks flying off.
    const double s = size;
    // Starts afresh so that the first arc is not joined by a line to an earlier point.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx - s * 0.55, cy + s * 0.15, s * 0.45, M_PI / 2, 3 * M_PI / 2);
    cairo_arc(cr, cx - s * 0.05, cy - s * 0.2, s * 0.6, M_PI, 2 * M_PI);
    // The end angle is smaller than the start, so cairo adds a full turn and the arc runs from the
    // top round the right side to the bottom. Both outer puffs end at cy + 0.6 * s, which makes
    // the closing line flat.
    cairo_arc(cr, cx + s * 0.6, cy + s * 0.15, s * 0.45, 3 * M_PI / 2, M_PI / 2);
    cairo_close_path(cr);
    markInk.Use(cr);
    cairo_fill(cr);
    draw::Circle(cr, cx - s * 0.5, cy + s * 0.95, s * 0.16);
    draw::Circle(cr, cx + s * 0.25, cy + s * 0.95, s * 0.16);
    draw::Circle(cr, cx + s * 0.85, cy - s * 0.75, s * 0.13);
    cairo_fill(cr);
}

void TileMarkPainter::Eye(cairo_t* cr, double cx, double cy, double size) {
    // An almond outline with a solid pupil.
    cairo_move_to(cr, cx - size, cy);
    // Control points at 0.85 of the size pull the lid to 0.75 * 0.85, about 0.64 of it, at the
    // middle.
    cairo_curve_to(cr, cx - size * 0.45, cy - size * 0.85, cx + size * 0.45, cy - size * 0.85, cx + size, cy);
    cairo_curve_to(cr, cx + size * 0.45, cy + size * 0.85, cx - size * 0.45, cy + size * 0.85, cx - size, cy);
    cairo_close_path(cr);
    markInk.Use(cr);
    cairo_set_line_width(cr, 2.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    draw::Circle(cr, cx, cy, size * 0.36);
    cairo_fill(cr);
    // A white glint up and to the right, drawn last because it lies on the pupil.
    draw::Circle(cr, cx + size * 0.12, cy - size * 0.12, size * 0.11);
    markPaper.Use(cr);
    cairo_fill(cr);
}

}  // namespace artgen
