/*
 * Paints four sprites as stacks of flat cairo shapes, back to front, so a later shape hides the
 * joins of earlier ones. Each shape follows the same cycle: a helper lays a path, then Fur or a
 * plain fill colours it and clears it, leaving an empty path for the next. Register ties the
 * painters to sprite names and sizes through small lambdas. The mascot is laid out in final
 * pixels, while the runners use a fixed design width and scale it to the width they get.
 */
#include "CreaturePainter.h"

#include <cmath>
#include <tuple>

#include "Draw.h"
#include "GimmickFacePainter.h"
#include "TilePainter.h"
#include "TileStyle.h"
#include "UiStyle.h"

namespace artgen {

namespace {

const Color line = Color::Hex(0x5a3a2a);
const Color innerEar = Color::Hex(0xf7a9c0);
const Color blush = Color::Hex(0xff8fae, 0.55);

// Adds the ellipse to the path without painting. The stretch is undone before the caller strokes,
// so the outline keeps an even width instead of being widened by rx and ry. Both radii must be
// non-zero, since cairo rejects a scale of zero.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle = 0) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    draw::Circle(cr, 0, 0, 1);
    cairo_restore(cr);
}

// The fill keeps the path so the stroke can trace the same edge, and the stroke then clears it.
// `top` and `bottom` place the gradient and should match the shape's vertical extent; past them
// the end colours simply continue.
void Fur(cairo_t* cr, Color fur, double top, double bottom, double width = 4.5) {
    draw::FillVertical(cr, top, bottom, fur.Shade(0.4), fur.Shade(-0.08));
    line.Use(cr);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void Eye(cairo_t* cr, double x, double y, double r) {
    Ellipse(cr, x, y, r * 0.8, r);
    Color::Hex(0x2a1a14).Use(cr);
    cairo_fill(cr);
    draw::Circle(cr, x + r * 0.25, y - r * 0.35, r * 0.32);
    UiStyle::White.Use(cr);
    cairo_fill(cr);
    // The second highlight reuses the white source set above. For r = 15 the two highlights have
    // radii 4.8 and 2.1, on opposite sides of the pupil's centre.
    draw::Circle(cr, x - r * 0.25, y + r * 0.4, r * 0.14);
    cairo_fill(cr);
}

}  // namespace

// Horizontal positions hang from w / 2, but apart from the ground shadow the vertical ones are
// fixed numbers made for a height of 440. There the shadow is centred at 418, just under the feet
// that end at 426; another height would move the shadow alone.
void CreaturePainter::Mascot(cairo_t* cr, double w, double h, const FontLibrary& fonts) {
    const Color fur = Color::Hex(0xfdfbff);
    const double cx = w / 2;
    Ellipse(cr, cx, h - 22, w * 0.34, 16);
    Color::Hex(0x000000, 0.18).Use(cr);
    cairo_fill(cr);
    // Ears: the left one upright, the right one folded over at the tip.
    Ellipse(cr, cx - 52, 92, 30, 82, -0.18);
    Fur(cr, fur, 10, 175);
    Ellipse(cr, cx - 52, 98, 14, 60, -0.18);
    innerEar.Use(cr);
    cairo_fill(cr);
    Ellipse(cr, cx + 50, 110, 30, 64, 0.2);
    Fur(cr, fur, 40, 175);
    Ellipse(cr, cx + 50, 114, 14, 44, 0.2);
    innerEar.Use(cr);
    cairo_fill(cr);
    // The folded tip is turned 1.1 radians against the ear's 0.2 and lies over its upper end, so
    // it has to follow the ear.
    Ellipse(cr, cx + 84, 52, 28, 40, 1.1);
    Fur(cr, fur, 20, 90);
    // Body, feet and head.
    Ellipse(cr, cx, 330, 108, 88);
    Fur(cr, fur, 240, 420);
    for (int side : {-1, 1}) {
        Ellipse(cr, cx + side * 62, 404, 42, 22);
        Fur(cr, fur, 382, 426);
        Ellipse(cr, cx + side * 62, 406, 18, 10);
        innerEar.WithAlpha(0.8).Use(cr);
        cairo_fill(cr);
    }
    // The head comes after ears and body because it covers the lower ends of the ears and the top
    // of the body.
    Ellipse(cr, cx, 200, 104, 88);
    Fur(cr, fur, 112, 288);
    Eye(cr, cx - 40, 196, 15);
    Eye(cr, cx + 40, 196, 15);
    for (int side : {-1, 1}) {
        Ellipse(cr, cx + side * 66, 228, 20, 11);
        blush.Use(cr);
        cairo_fill(cr);
    }
    cairo_move_to(cr, cx - 8, 218);
    cairo_line_to(cr, cx + 8, 218);
    cairo_line_to(cr, cx, 227);
    cairo_close_path(cr);
    Color::Hex(0xf2708f).Use(cr);
    cairo_fill(cr);
    cairo_move_to(cr, cx, 227);
    cairo_curve_to(cr, cx, 238, cx - 16, 240, cx - 18, 230);
    cairo_move_to(cr, cx, 227);
    cairo_curve_to(cr, cx, 238, cx + 16, 240, cx + 18, 230);
    line.Use(cr);
    cairo_set_line_width(cr, 3.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // It holds up a tile of the game.
    cairo_save(cr);
    const double scale = 0.62;
    // Shifting by half the scaled width centres the tile on the body. The tilt that follows turns
    // it about its top left corner, not its middle.
    cairo_translate(cr, cx - TileStyle::Width * scale / 2, 282);
    cairo_rotate(cr, -0.06);
    cairo_scale(cr, scale, scale);
    // This slab sticks out 4 units at the sides and 12 at the bottom of the face drawn next, so it
    // shows as a rim.
    draw::RoundedRect(cr, -4, 6, TileStyle::Width + 8, TileStyle::Height + 6, 16);
    TileStyle::Jade.Use(cr);
    cairo_fill(cr);
    draw::RoundedRect(cr, 0, 0, TileStyle::Width, TileStyle::Height, 14);
    // The clip keeps the painted face inside the rounded corners. The restore below lifts it
    // together with tilt and scale, which the paws must not inherit.
    cairo_clip(cr);
    TilePainter(fonts).Paint(cr, "Chun");
    cairo_restore(cr);
    for (int side : {-1, 1}) {
        Ellipse(cr, cx + side * 44, 318, 20, 17);
        Fur(cr, fur, 300, 336, 4);
    }
}

// Coordinates are for a drawing 200 units wide, so w = 100 gives a scale of 0.5 for shapes and
// line widths alike. The scale is still set on `cr` when this returns.
void CreaturePainter::Runner(cairo_t* cr, double w, Color fur, bool stretched) {
    const double s = w / 200.0;
    cairo_scale(cr, s, s);
    Ellipse(cr, 100, 140, 60, 7);
    Color::Hex(0x000000, 0.15).Use(cr);
    cairo_fill(cr);
    // Legs: far pair first, then body, then near pair.
    auto leg = [&](double x, double y, double angle, double length) {
        // `length` is a half-length: 30 gives a leg 60 units long before its outline.
        Ellipse(cr, x, y, length, 11, angle);
        Fur(cr, fur.Shade(-0.05), y - 12, y + 12, 3.5);
    };
    if (stretched) {
        leg(52, 112, 0.5, 30);
        leg(140, 112, -0.6, 26);
    } else {
        leg(80, 120, 0.1, 24);
        leg(118, 120, -0.1, 22);
    }
    // The tail precedes the body, which covers its right-hand part.
    draw::Circle(cr, 38, 80, 14);
    Fur(cr, fur, 66, 94, 3.5);
    Ellipse(cr, 92, 88, 52, 34, stretched ? -0.12 : 0.05);
    Fur(cr, fur, 54, 122);
    if (stretched) {
        leg(44, 104, 0.35, 32);
        leg(150, 104, -0.5, 28);
    } else {
        leg(70, 116, -0.15, 26);
        leg(126, 118, 0.2, 22);
    }
    // Ears swept back by the wind.
    Ellipse(cr, 118, 30, 13, 34, -1.0);
    Fur(cr, fur, 0, 60, 3.5);
    Ellipse(cr, 128, 26, 13, 34, -0.75);
    Fur(cr, fur, 0, 60, 3.5);
    Ellipse(cr, 128, 26, 6, 24, -0.75);
    innerEar.Use(cr);
    cairo_fill(cr);
    // The head hides the roots of both ears, so it follows them.
    Ellipse(cr, 146, 62, 32, 28);
    Fur(cr, fur, 34, 90);
    Eye(cr, 160, 56, 6.5);
    Ellipse(cr, 156, 74, 8, 5);
    blush.Use(cr);
    cairo_fill(cr);
    draw::Circle(cr, 177, 64, 4);
    Color::Hex(0xf2708f).Use(cr);
    cairo_fill(cr);
    // Speed lines behind.
    for (int i = 0; i < 3; ++i) {
        // The lines share their left end and get shorter downwards, ending at x = 20, 16 and 12.
        cairo_move_to(cr, 2, 62 + i * 18);
        cairo_line_to(cr, 20 - i * 4, 62 + i * 18);
    }
    line.WithAlpha(0.5).Use(cr);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void CreaturePainter::DustRunner(cairo_t* cr, double w) {
    // Faces left: it crosses from right to left unmirrored.
    const double s = w / 180.0;
    cairo_scale(cr, s, s);
    // The puffs trail on the right, behind the runner, and shrink with distance. The std::tuple on
    // the first entry gives the list its element type, which the bare braces then follow.
    for (auto [x, y, r] : {std::tuple{150.0, 104.0, 10.0}, {166.0, 92.0, 7.0}, {174.0, 110.0, 5.0}}) {
        draw::Circle(cr, x, y, r);
        Color::Hex(0x9a8f84, 0.6).Use(cr);
        cairo_fill(cr);
    }
    // Each leg runs down and left, then 10 units further left as a foot. Legs go before the cloud
    // so that it paints over them where they meet.
    for (double x : {62.0, 92.0}) {
        cairo_move_to(cr, x, 100);
        cairo_line_to(cr, x - 10, 126);
        cairo_line_to(cr, x - 20, 126);
    }
    line.Use(cr);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    GimmickFacePainter::DustCloud(cr, 84, 66, 1.25);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 150 + i * 4, 44 + i * 16);
        cairo_line_to(cr, 172, 44 + i * 16);
    }
    line.WithAlpha(0.45).Use(cr);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// The mascot's lambda holds `fonts` by reference, so the library must outlive any drawing through
// the catalog. The registered widths 200 and 180 equal the runners' design widths, giving a scale
// of 1 at that size.
void CreaturePainter::Register(SpriteCatalog& catalog, const FontLibrary& fonts) {
    catalog.Add({"RabbitMascot", 360, 440, std::nullopt,
                 [&fonts](cairo_t* cr, int w, int h) { Mascot(cr, w, h, fonts); }});
    catalog.Add({"RabbitRun1", 200, 150, std::nullopt,
                 [](cairo_t* cr, int w, int) { Runner(cr, w, Color::Hex(0xfdfbff), true); }});
    catalog.Add({"RabbitRun2", 200, 150, std::nullopt,
                 [](cairo_t* cr, int w, int) { Runner(cr, w, Color::Hex(0xe9c49a), false); }});
    catalog.Add({"DustRunner", 180, 140, std::nullopt, [](cairo_t* cr, int w, int) { DustRunner(cr, w); }});
}

}  // namespace artgen
