/*
 * Turns a face name such as "E5" into a framed picture. Paint checks the name, draws the frame in
 * tile coordinates, then moves the origin to the tile's centre and lets Picture choose a function
 * from a table. Those functions draw around (0, 0) with y growing downwards, and put parts that
 * must cover others last. Most parts go through Solid, which fills, outlines and clears the path.
 * Picture can also be called by itself, for the motif without its frame.
 */
#include "ExtendedFacePainter.h"

#include <cmath>
#include <tuple>
#include <utility>

#include "Draw.h"
#include "TileStyle.h"

namespace artgen {

namespace {

const Color outlineInk = Color::Hex(0x3a2a18);

// Fills the current path with a top-lit gradient of `color`, outlines it and clears it.
void Solid(cairo_t* cr, Color color, double top, double bottom, double outline = 2.2) {
    // The gradient follows the transform in force at this call, not the one used to build the
    // path. Callers use this to keep the light coming from above on rotated parts.
    draw::FillVertical(cr, top, bottom, color.Shade(0.3), color.Shade(-0.25));
    outlineInk.WithAlpha(0.85).Use(cr);
    cairo_set_line_width(cr, outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Twelve rays stand 30 degrees apart, each about 6 units wide at its base on radius 24. They form
// one path under one gradient, so upper rays are lighter than lower ones. The disc has the same
// radius and follows them to cover their bases.
void Sun(cairo_t* cr) {
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        cairo_move_to(cr, std::cos(a - 0.13) * 24, std::sin(a - 0.13) * 24);
        cairo_line_to(cr, std::cos(a) * 40, std::sin(a) * 40);
        cairo_line_to(cr, std::cos(a + 0.13) * 24, std::sin(a + 0.13) * 24);
        cairo_close_path(cr);
    }
    Solid(cr, Color::Hex(0xf0a020), -40, 40, 1.6);
    draw::Circle(cr, 0, 0, 24);
    Solid(cr, Color::Hex(0xf26b1d), -24, 24);
}

void Moon(cairo_t* cr) {
    cairo_new_sub_path(cr);
    // The outer arc runs from near the bottom through the left side to near the top. The second
    // arc returns against it on a smaller circle shifted right, leaving a crescent 22 units thick
    // at its left. Cairo joins the ends with short lines, at the top from about (5.6, -35.6) to
    // (5.0, -29.9).
    cairo_arc(cr, 0, 0, 36, 0.45 * M_PI, 1.55 * M_PI);
    cairo_arc_negative(cr, 16, -2, 30, 1.38 * M_PI, 0.62 * M_PI);
    cairo_close_path(cr);
    Solid(cr, Color::Hex(0xe9c23a), -36, 36);
    draw::StarPath(cr, 22, -22, 9);
    Solid(cr, Color::Hex(0x5062c8), -31, -13, 1.4);
}

void Star(cairo_t* cr) {
    // The centre is 3 units low because a star reaches less far down than up: the top point is 42
    // above the centre, the lower ones only about 34 below. The result spans roughly -39 to 37.
    draw::StarPath(cr, 0, 3, 42, 0.44);
    Solid(cr, Color::Hex(0xf4c430), -39, 39);
    draw::StarPath(cr, 0, 3, 20, 0.44);
    Color::Hex(0xfff2b0, 0.8).Use(cr);
    cairo_fill(cr);
}

void Heart(cairo_t* cr) {
    draw::HeartPath(cr, 0, 2, 76, 68);
    Solid(cr, Color::Hex(0xe23b6a), -32, 36);
    draw::Circle(cr, -16, -14, 7);
    Color::Hex(0xffffff, 0.55).Use(cr);
    cairo_fill(cr);
}

void Clover(cairo_t* cr) {
    // The stem goes first so that the leaves cover its upper end.
    cairo_move_to(cr, 0, 4);
    cairo_curve_to(cr, 4, 20, 10, 32, 20, 40);
    outlineInk.Use(cr);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        // Starting at 45 degrees puts the leaves on the diagonals. Each heart is centred 17 units
        // out and 30 high, so its point ends 2 units from the middle.
        cairo_rotate(cr, M_PI / 4 + i * M_PI / 2);
        draw::HeartPath(cr, 0, -17, 30, 30);
        // The path keeps its rotated position after the restore, but Solid's gradient now runs
        // straight down. Moving the restore below Solid would light each leaf from a different
        // side.
        cairo_restore(cr);
        Solid(cr, Color::Hex(0x3fa34d), -34, 34, 1.8);
    }
}

// Petal centres are about 25 units apart and their radius is 17, so neighbours overlap. Each gets
// a gradient around its own height, and the yellow centre follows to hide where they meet.
void Blossom(cairo_t* cr) {
    for (int i = 0; i < 5; ++i) {
        double a = -M_PI / 2 + i * 2 * M_PI / 5;
        draw::Circle(cr, std::cos(a) * 21, std::sin(a) * 21, 17);
        Solid(cr, Color::Hex(0xf28cb8), std::sin(a) * 21 - 17, std::sin(a) * 21 + 17, 1.6);
    }
    draw::Circle(cr, 0, 0, 11);
    Solid(cr, Color::Hex(0xf7d23e), -11, 11, 1.6);
}

void Leaf(cairo_t* cr) {
    cairo_save(cr);
    cairo_rotate(cr, -0.6);
    cairo_move_to(cr, 0, -40);
    cairo_curve_to(cr, 30, -20, 30, 20, 0, 38);
    cairo_curve_to(cr, -30, 20, -30, -20, 0, -40);
    // Here Solid runs inside the rotation, so the shading turns with the leaf.
    Solid(cr, Color::Hex(0x8fae2a), -40, 38);
    cairo_move_to(cr, 0, -32);
    // The midrib runs to 44, 6 units past the blade, and so doubles as the stalk. The vein pairs
    // start at y = -22, -11, 0, 11 and 22 and rise 10 units to each side.
    cairo_line_to(cr, 0, 44);
    for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, 0, i * 11);
        cairo_line_to(cr, 14, i * 11 - 10);
        cairo_move_to(cr, 0, i * 11);
        cairo_line_to(cr, -14, i * 11 - 10);
    }
    outlineInk.WithAlpha(0.7).Use(cr);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Drop(cairo_t* cr) {
    cairo_move_to(cr, 0, -42);
    cairo_curve_to(cr, 12, -20, 30, 0, 30, 14);
    // The curve ends at (30, 14), exactly where this half circle starts. Going from 0 to pi passes
    // through the bottom, as y points down, which puts the lowest point at 44.
    cairo_arc(cr, 0, 14, 30, 0, M_PI);
    cairo_curve_to(cr, -30, 0, -12, -20, 0, -42);
    Solid(cr, Color::Hex(0x3a8ee6), -42, 44);
    cairo_move_to(cr, -14, 8);
    cairo_curve_to(cr, -16, 18, -10, 28, 0, 30);
    Color::Hex(0xffffff, 0.7).Use(cr);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void Bolt(cairo_t* cr) {
    cairo_move_to(cr, 10, -44);
    cairo_line_to(cr, -22, 6);
    cairo_line_to(cr, -2, 6);
    cairo_line_to(cr, -12, 44);
    cairo_line_to(cr, 24, -8);
    cairo_line_to(cr, 4, -8);
    cairo_line_to(cr, 18, -44);
    cairo_close_path(cr);
    Solid(cr, Color::Hex(0xffd21f), -44, 44, 2.6);
}

void Bell(cairo_t* cr) {
    cairo_move_to(cr, -30, 26);
    cairo_curve_to(cr, -24, 18, -26, -30, 0, -32);
    cairo_curve_to(cr, 26, -30, 24, 18, 30, 26);
    cairo_close_path(cr);
    Solid(cr, Color::Hex(0xd9a52a), -32, 26);
    // The clapper reaches from 25 to 39 and so overlaps the rim at 26; drawing it after the body
    // keeps it whole.
    draw::Circle(cr, 0, 32, 7);
    Solid(cr, Color::Hex(0xb07a1a), 25, 39);
    draw::Circle(cr, 0, -36, 5);
    Solid(cr, Color::Hex(0xb07a1a), -41, -31, 1.6);
    cairo_move_to(cr, -27, 16);
    cairo_line_to(cr, 27, 16);
    outlineInk.WithAlpha(0.6).Use(cr);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// A single outline holds both stems and the slanted beam, so no inner edges show where they join.
// The stems are 6 units wide, and the heads are laid over their lower ends.
void Note(cairo_t* cr) {
    // Two beamed eighth notes.
    cairo_move_to(cr, -12, 24);
    cairo_line_to(cr, -12, -30);
    cairo_line_to(cr, 28, -40);
    cairo_line_to(cr, 28, 14);
    cairo_line_to(cr, 22, 14);
    cairo_line_to(cr, 22, -26);
    cairo_line_to(cr, -6, -19);
    cairo_line_to(cr, -6, 24);
    cairo_close_path(cr);
    Solid(cr, Color::Hex(0x7b3fc4), -40, 24, 1.6);
    for (double x : {-22.0, 12.0}) {
        cairo_save(cr);
        // Each head is centred 2 units below the end of its stem: 26 against 24 on the left, 16
        // against 14 on the right.
        cairo_translate(cr, x, x < 0 ? 26 : 16);
        cairo_rotate(cr, -0.4);
        cairo_scale(cr, 13, 9);
        draw::Circle(cr, 0, 0, 1);
        // Dropping the 13 x 9 scale before Solid keeps the outline 1.6 wide all round.
        cairo_restore(cr);
        Solid(cr, Color::Hex(0x7b3fc4), 10, 36, 1.6);
    }
}

void Crown(cairo_t* cr) {
    cairo_move_to(cr, -38, -18);
    cairo_line_to(cr, -20, 2);
    cairo_line_to(cr, 0, -30);
    cairo_line_to(cr, 20, 2);
    cairo_line_to(cr, 38, -18);
    cairo_line_to(cr, 30, 26);
    cairo_line_to(cr, -30, 26);
    cairo_close_path(cr);
    Solid(cr, Color::Hex(0xf2b705), -30, 26);
    // The balls sit 2 units above the tips, which are at -30 in the middle and -18 at the sides.
    // They share one path, so the gradient below spans all three: -32 - 5 = -37 to -20 + 5 = -15.
    for (double x : {-38.0, 0.0, 38.0}) draw::Circle(cr, x, x == 0 ? -32 : -20, 5);
    Solid(cr, Color::Hex(0xf2b705), -37, -15, 1.6);
    draw::RoundedRect(cr, -30, 26, 60, 10, 2);
    Solid(cr, Color::Hex(0xd99a05), 26, 36);
    draw::DiamondPath(cr, 0, 10, 14, 14);
    Solid(cr, Color::Hex(0xd8344e), 3, 17, 1.4);
}

void Fish(cairo_t* cr) {
    cairo_move_to(cr, -26, 0);
    cairo_curve_to(cr, -10, -26, 26, -26, 34, 0);
    cairo_curve_to(cr, 26, 26, -10, 26, -26, 0);
    // The body outline has returned to the tail root at (-26, 0), and the tail continues the same
    // path, so body and tail share one fill and outline.
    cairo_line_to(cr, -42, -18);
    cairo_line_to(cr, -38, 0);
    cairo_line_to(cr, -42, 18);
    cairo_close_path(cr);
    Solid(cr, Color::Hex(0x1fa5a0), -20, 20);
    draw::Circle(cr, 20, -5, 4.5);
    Color::Hex(0xffffff).Use(cr);
    cairo_fill(cr);
    // The pupil is shifted 1 unit towards the nose, so the fish looks ahead.
    draw::Circle(cr, 21, -5, 2.2);
    outlineInk.Use(cr);
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        // A fresh sub-path for each arc stops cairo from linking one scale to the next with a
        // line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, -8 + i * 10, 0, 7, -M_PI / 2.5, M_PI / 2.5);
    }
    Color::Hex(0xffffff, 0.6).Use(cr);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void Butterfly(cairo_t* cr) {
    for (int side : {-1, 1}) {
        cairo_save(cr);
        // Mirroring through the x scale lets both sides use the same wing coordinates. The scale
        // is dropped before Solid, and the spot below therefore multiplies its x by `side` itself.
        cairo_scale(cr, side, 1);
        cairo_move_to(cr, 2, -4);
        cairo_curve_to(cr, 20, -44, 46, -36, 40, -10);
        cairo_curve_to(cr, 38, 0, 20, 2, 2, -2);
        cairo_close_path(cr);
        cairo_restore(cr);
        Solid(cr, Color::Hex(0x9b59d0), -40, 0);
        cairo_save(cr);
        cairo_scale(cr, side, 1);
        cairo_move_to(cr, 2, 2);
        cairo_curve_to(cr, 24, 4, 36, 20, 24, 34);
        cairo_curve_to(cr, 14, 42, 4, 24, 2, 2);
        cairo_close_path(cr);
        cairo_restore(cr);
        Solid(cr, Color::Hex(0xd070b8), 2, 40);
        draw::Circle(cr, side * 24, -18, 5);
        Color::Hex(0xffffff, 0.75).Use(cr);
        cairo_fill(cr);
    }
    draw::RoundedRect(cr, -3.5, -18, 7, 44, 3.5);
    outlineInk.Use(cr);
    cairo_fill(cr);
    for (int side : {-1, 1}) {
        cairo_move_to(cr, 0, -16);
        cairo_curve_to(cr, side * 4, -30, side * 10, -36, side * 14, -38);
    }
    // The feelers are stroked in the ink still set from the body, so a colour change in between
    // would reach them too.
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void Mushroom(cairo_t* cr) {
    // The stem starts at -2, above the lower edge of the cap, which is painted over it.
    draw::RoundedRect(cr, -13, -2, 26, 40, 9);
    Solid(cr, Color::Hex(0xf3e6c8), -2, 38);
    cairo_move_to(cr, -42, 4);
    cairo_curve_to(cr, -42, -44, 42, -44, 42, 4);
    cairo_curve_to(cr, 20, 10, -20, 10, -42, 4);
    cairo_close_path(cr);
    Solid(cr, Color::Hex(0xd83a2e), -38, 8);
    for (auto [x, y, r] :
         {std::tuple{-22.0, -10.0, 6.5}, {4.0, -24.0, 7.5}, {24.0, -6.0, 5.5}, {-4.0, -2.0, 4.0}}) {
        draw::Circle(cr, x, y, r);
        Color::Hex(0xffffff).Use(cr);
        cairo_fill(cr);
    }
}

void Cherries(cairo_t* cr) {
    // Both stalks and the leaf meet at (10, -40). The stalks' lower ends lie inside the fruit
    // circles drawn later, which hide them.
    cairo_move_to(cr, -16, 18);
    cairo_curve_to(cr, -12, -8, 0, -30, 10, -40);
    cairo_move_to(cr, 18, 22);
    cairo_curve_to(cr, 18, -4, 14, -26, 10, -40);
    Color::Hex(0x4f7a28).Use(cr);
    cairo_set_line_width(cr, 3.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_move_to(cr, 10, -40);
    cairo_curve_to(cr, 22, -48, 36, -42, 38, -32);
    cairo_curve_to(cr, 26, -28, 16, -32, 10, -40);
    Solid(cr, Color::Hex(0x5c9e31), -46, -28, 1.6);
    for (auto [x, y] : {std::pair{-18.0, 26.0}, {18.0, 30.0}}) {
        draw::Circle(cr, x, y, 15);
        Solid(cr, Color::Hex(0xc8102e), y - 15, y + 15);
        draw::Circle(cr, x - 5, y - 6, 4);
        Color::Hex(0xffffff, 0.6).Use(cr);
        cairo_fill(cr);
    }
}

using PictureFn = void (*)(cairo_t*);
// The order is the face numbering: entry 0 is E1 and entry 4, Clover, is E5. Moving an entry
// changes the picture of that face, and a new one also needs the array size, the limit in Paint
// and the modulus in Picture raised.
const PictureFn pictures[16] = {Sun,  Moon, Star, Heart, Clover, Blossom,   Leaf,     Drop,
                                Bolt, Bell, Note, Crown, Fish,   Butterfly, Mushroom, Cherries};

}  // namespace

// The name must be an E followed by digits only, with a value from 1 to 16: "E12" is read as 1,
// then 1 * 10 + 2 = 12. "E01" also counts as 1. Drawing starts after these checks, so a rejected
// face leaves the canvas as it was and the caller can try another painter.
bool ExtendedFacePainter::Paint(cairo_t* cr, const std::string& face) const {
    if (face.size() < 2 || face[0] != 'E') return false;
    int number = 0;
    for (size_t i = 1; i < face.size(); ++i) {
        if (face[i] < '0' || face[i] > '9') return false;
        number = number * 10 + (face[i] - '0');
    }
    if (number < 1 || number > 16) return false;
    Frame(cr);
    cairo_save(cr);
    cairo_translate(cr, TileStyle::CenterX, TileStyle::CenterY);
    Picture(cr, number);
    cairo_restore(cr);
    return true;
}

void ExtendedFacePainter::Picture(cairo_t* cr, int number) {
    cairo_save(cr);
    // Drops any path the caller left behind, which would otherwise be filled with the picture's
    // first shape. The save and restore keep the picture's colours, line widths and caps from
    // leaking out.
    cairo_new_path(cr);
    // `number` has to be at least 1. Values above 16 wrap round, so 17 gives index 0, the sun.
    pictures[(number - 1) % 16](cr);
    cairo_restore(cr);
}

void ExtendedFacePainter::Frame(cairo_t* cr) {
    draw::RoundedRect(cr, 15, 17, 98, 138, 12);
    TileStyle::Gold.WithAlpha(0.9).Use(cr);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The second line is inset 5 units on all sides, so the two stay parallel: 98 - 10 = 88 and
    // 138 - 10 = 128.
    draw::RoundedRect(cr, 20, 22, 88, 128, 9);
    TileStyle::Gold.WithAlpha(0.55).Use(cr);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // The diamonds sit on the square corner points that the rounded outer line cuts off: 15 + 98 =
    // 113 and 17 + 138 = 155. These numbers have to follow any change to that rectangle.
    for (auto [x, y] : {std::pair{15.0, 17.0}, {113.0, 17.0}, {15.0, 155.0}, {113.0, 155.0}}) {
        draw::DiamondPath(cr, x, y, 9, 9);
        TileStyle::Gold.Use(cr);
        cairo_fill(cr);
    }
}

}  // namespace artgen
