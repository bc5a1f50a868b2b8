/*
 * Draws the small UI pictures (stars, hearts, gems, items, eggs and so on) as cairo vector paths
 * and registers them as named sprites. Register is the entry point: it hands the catalog a name, a
 * pixel size and a painter lambda for each sprite, and the lambda calls the drawing function with
 * that size. Shapes are mostly placed in fractions of the size and layered back to front,
 * typically shadow, gradient, outline, then highlight. The steps share the context's current path,
 * so their order matters: cairo_stroke and cairo_fill clear the path, while the preserve variants
 * keep it for the next step.
 */
#include "IconPainter.h"

#include <cmath>
#include <string>
#include <tuple>

#include "ButtonPainter.h"
#include "Draw.h"
#include "GimmickFacePainter.h"
#include "UiStyle.h"

namespace artgen {

namespace {

// Strokes the current path and clears it, so any fill of the same shape has to come first and must
// leave the path in place. The round join, the outline colour and the width stay set on the
// context afterwards.
void Outlined(cairo_t* cr, double width = 3) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    UiStyle::Outline.Use(cr);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Two curved arrows chasing each other round a circle.
void ShuffleArrows(cairo_t* cr, double r) {
    // Both arrows are gathered into one path before anything is painted. The path is not part of
    // what cairo_save and cairo_restore cover, so the rotation affects only the points added
    // inside the loop; the second arrow is the first turned by 180 degrees.
    for (int i = 0; i < 2; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * M_PI);
        cairo_new_sub_path(cr);
        // The outer arc runs from 18 to 144 degrees and the negative arc comes back along 0.62 r,
        // so closing the path gives a curved band instead of a pie slice.
        cairo_arc(cr, 0, 0, r, M_PI * 0.1, M_PI * 0.8);
        cairo_arc_negative(cr, 0, 0, r * 0.62, M_PI * 0.8, M_PI * 0.1);
        cairo_close_path(cr);
        // The head sits on the band's end at its middle radius, (1 + 0.62) / 2 = 0.81. Its base
        // reaches from 0.41 r to 1.21 r, wider than the band, and its tip lies 0.55 rad further
        // on, near 175.5 degrees. The other arrow starts at 198, which leaves a gap between them.
        double a = M_PI * 0.8, mid = r * 0.81;
        cairo_move_to(cr, std::cos(a) * (mid + r * 0.4), std::sin(a) * (mid + r * 0.4));
        cairo_line_to(cr, std::cos(a) * (mid - r * 0.4), std::sin(a) * (mid - r * 0.4));
        cairo_line_to(cr, std::cos(a + 0.55) * mid, std::sin(a + 0.55) * mid);
        cairo_close_path(cr);
        cairo_restore(cr);
    }
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    UiStyle::Outline.WithAlpha(0.6).Use(cr);
    cairo_set_line_width(cr, 4);
    // The stroke goes under the fill: the white then covers its inner half and the seam between
    // band and head, so about 2 of the 4 units of outline remain visible around the silhouette.
    cairo_stroke_preserve(cr);
    UiStyle::White.Use(cr);
    cairo_fill(cr);
}

// Draws around the origin, so the caller must translate to the centre first. The glass is an arc
// left open at the bottom, from about 140 round to 400 degrees, whose ends are joined to a neck
// 0.52 r wide; the socket follows just below it.
void LightBulb(cairo_t* cr, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -r * 0.2, r * 0.62, M_PI * 0.78, M_PI * 2.22);
    cairo_line_to(cr, r * 0.26, r * 0.52);
    cairo_line_to(cr, -r * 0.26, r * 0.52);
    cairo_close_path(cr);
    draw::FillVertical(cr, -r * 0.8, r * 0.5, Color::Hex(0xfffbd0), Color::Hex(0xffd53a));
    Outlined(cr, 3.5);
    draw::RoundedRect(cr, -r * 0.28, r * 0.56, r * 0.56, r * 0.3, 4);
    draw::FillVertical(cr, r * 0.56, r * 0.86, Color::Hex(0xc8ccd4), Color::Hex(0x8a90a0));
    Outlined(cr, 3);
    // Five rays fan out around straight up, at 0, 31.5 and 63 degrees to either side. They are
    // measured from the glass centre at -0.2 r and start at 0.86 r, clear of the glass radius of
    // 0.62 r. One stroke after the loop paints them together.
    for (int i = 0; i < 5; ++i) {
        double a = -M_PI / 2 + (i - 2) * 0.55;
        cairo_move_to(cr, std::cos(a) * r * 0.86, -r * 0.2 + std::sin(a) * r * 0.86);
        cairo_line_to(cr, std::cos(a) * r * 1.05, -r * 0.2 + std::sin(a) * r * 1.05);
    }
    UiStyle::White.Use(cr);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Indexed by item number, in the same order as the names in Register: 0 Shuffle, 1 Hint, 2 Stop.
// Changing one order means changing the other and the branches in ItemPicture.
const Color itemColors[] = {UiStyle::Blue, UiStyle::Gold.Shade(-0.1), UiStyle::Purple};

}  // namespace

// Draws a star in its held or lost look. Both looks use the same outer path, centred 6% of the
// radius below cy, so switching between them does not move the star.
void IconPainter::Star(cairo_t* cr, double cx, double cy, double radius, bool held) {
    draw::StarPath(cr, cx, cy + radius * 0.06, radius, 0.48);
    if (held) {
        draw::SoftShadow(cr, 0, radius * 0.05, radius * 0.06, 0.3);
        // The path is built anew after the shadow, so the fill does not depend on what SoftShadow
        // leaves behind. The heart, gem, lock body and item disc do the same.
        draw::StarPath(cr, cx, cy + radius * 0.06, radius, 0.48);
        draw::FillVertical(cr, cy - radius, cy + radius, Color::Hex(0xfff09a), Color::Hex(0xf4a31c));
        // Sets the outline colour for the shared stroke after the branches; that stroke also needs
        // the star path to be still current after the gradient fill.
        Color::Hex(0xa35a0c).Use(cr);
    } else {
        // A lost star is a dim, hollow-looking shape: it reads without its colour too.
        draw::FillVertical(cr, cy - radius, cy + radius, Color::Hex(0x8b8f9c), Color::Hex(0x5e6270));
        Color::Hex(0x3c3f4a).Use(cr);
    }
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, std::fmax(2, radius * 0.08));
    cairo_stroke(cr);
    if (held) {
        draw::StarPath(cr, cx - radius * 0.1, cy - radius * 0.05, radius * 0.45, 0.48);
        UiStyle::White.WithAlpha(0.45).Use(cr);
        cairo_fill(cr);
    } else {
        draw::StarPath(cr, cx, cy + radius * 0.06, radius * 0.5, 0.48);
        Color::Hex(0x3c3f4a, 0.6).Use(cr);
        cairo_fill(cr);
    }
}

void IconPainter::Heart(cairo_t* cr, double cx, double cy, double size) {
    draw::HeartPath(cr, cx, cy, size, size * 0.9);
    draw::SoftShadow(cr, 0, size * 0.03, size * 0.04, 0.3);
    draw::HeartPath(cr, cx, cy, size, size * 0.9);
    draw::FillVertical(cr, cy - size / 2, cy + size / 2, Color::Hex(0xff7a8e), Color::Hex(0xd3203d));
    Color::Hex(0x7a1020).Use(cr);
    cairo_set_line_width(cr, std::fmax(2, size * 0.05));
    cairo_stroke(cr);
    cairo_save(cr);
    // The highlight is a unit circle squeezed into a tilted ellipse. Points are transformed when
    // they are added to the path, so the shape survives the restore that comes before the fill.
    cairo_translate(cr, cx - size * 0.2, cy - size * 0.16);
    cairo_rotate(cr, -0.6);
    cairo_scale(cr, size * 0.12, size * 0.07);
    draw::Circle(cr, 0, 0, 1);
    cairo_restore(cr);
    UiStyle::White.WithAlpha(0.75).Use(cr);
    cairo_fill(cr);
}

void IconPainter::Gem(cairo_t* cr, double cx, double cy, double size) {
    // The crown line lies 32% of the way down. For size 100 centred at y 50, h is 86, top is 7 and
    // crown is about 34.5.
    const double w = size, h = size * 0.86, top = cy - h / 2, crown = top + h * 0.32;
    draw::DiamondPath(cr, cx, cy, w, h);
    draw::SoftShadow(cr, 0, size * 0.03, size * 0.04, 0.3);
    draw::DiamondPath(cr, cx, cy, w, h);
    draw::FillVertical(cr, top, cy + h / 2, Color::Hex(0x9ff2ff), Color::Hex(0x1a8fd6));
    // Drops the diamond outline, which would otherwise be stroked in white along with the facet
    // lines.
    cairo_new_path(cr);
    // Facets: the table, the crown's triangles and the pavilion's lines to the point.
    cairo_move_to(cr, cx - w * 0.28, top);
    cairo_line_to(cr, cx - w * 0.14, crown);
    cairo_line_to(cr, cx, top);
    cairo_line_to(cr, cx + w * 0.14, crown);
    cairo_line_to(cr, cx + w * 0.28, top);
    cairo_move_to(cr, cx - w * 0.5, crown);
    cairo_line_to(cr, cx + w * 0.5, crown);
    cairo_move_to(cr, cx - w * 0.14, crown);
    cairo_line_to(cr, cx, cy + h / 2);
    cairo_line_to(cr, cx + w * 0.14, crown);
    UiStyle::White.WithAlpha(0.7).Use(cr);
    cairo_set_line_width(cr, std::fmax(1.2, size * 0.025));
    cairo_stroke(cr);
    // Brightens a single facet, the upper left triangle between the top edge and the crown, so
    // that the light seems to come from that side.
    cairo_move_to(cr, cx - w * 0.28, top);
    cairo_line_to(cr, cx, top);
    cairo_line_to(cr, cx - w * 0.14, crown);
    cairo_close_path(cr);
    UiStyle::White.WithAlpha(0.55).Use(cr);
    cairo_fill(cr);
    // The outline comes last so that it covers the ends of the facet lines where they meet the
    // edge.
    draw::DiamondPath(cr, cx, cy, w, h);
    Color::Hex(0x0d4f80).Use(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, std::fmax(2, size * 0.05));
    cairo_stroke(cr);
}

void IconPainter::Lock(cairo_t* cr, double w, double h) {
    const double bodyTop = h * 0.42;
    cairo_new_sub_path(cr);
    // The shackle is one closed shape: over the top at 0.28 w, down the right leg, back under at
    // 0.16 w and down the left leg. Both legs end 6 units below bodyTop, where the body, painted
    // later, hides them.
    cairo_arc(cr, w / 2, bodyTop, w * 0.28, M_PI, 2 * M_PI);
    cairo_line_to(cr, w * 0.78, bodyTop + 6);
    cairo_line_to(cr, w * 0.66, bodyTop + 6);
    cairo_line_to(cr, w * 0.66, bodyTop);
    cairo_arc_negative(cr, w / 2, bodyTop, w * 0.16, 2 * M_PI, M_PI);
    cairo_line_to(cr, w * 0.34, bodyTop + 6);
    cairo_line_to(cr, w * 0.22, bodyTop + 6);
    cairo_close_path(cr);
    draw::FillVertical(cr, bodyTop - w * 0.3, bodyTop, Color::Hex(0xe4e8f0), Color::Hex(0x8a93a6));
    Outlined(cr, 3);
    draw::RoundedRect(cr, w * 0.1, bodyTop, w * 0.8, h * 0.54, 12);
    draw::SoftShadow(cr, 0, 2, 3, 0.3);
    draw::RoundedRect(cr, w * 0.1, bodyTop, w * 0.8, h * 0.54, 12);
    draw::FillVertical(cr, bodyTop, h * 0.96, Color::Hex(0xffe07a), Color::Hex(0xd98e12));
    Outlined(cr, 3.5);
    // The keyhole's round top and its flared slot are filled together as one path. The slot starts
    // inside the circle, so no gap shows between them: at 96 by 112 the circle reaches 31 below
    // bodyTop and the slot begins at 24.6.
    draw::Circle(cr, w / 2, bodyTop + h * 0.2, w * 0.09);
    cairo_move_to(cr, w / 2 - w * 0.045, bodyTop + h * 0.22);
    cairo_line_to(cr, w / 2 + w * 0.045, bodyTop + h * 0.22);
    cairo_line_to(cr, w / 2 + w * 0.06, bodyTop + h * 0.38);
    cairo_line_to(cr, w / 2 - w * 0.06, bodyTop + h * 0.38);
    cairo_close_path(cr);
    UiStyle::Outline.Use(cr);
    cairo_fill(cr);
    draw::RoundedRect(cr, w * 0.16, bodyTop + 5, w * 0.68, 8, 4);
    UiStyle::White.WithAlpha(0.5).Use(cr);
    cairo_fill(cr);
}

void IconPainter::Key(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // The key is laid out flat along the x axis around the centre and then turned 45 degrees
    // counterclockwise, which puts the ring at the lower left and the blade at the upper right.
    // One unit s is a pixel at a width of 96; h only affects the centre.
    cairo_rotate(cr, -M_PI / 4);
    const double s = w / 96.0;
    draw::Circle(cr, -24 * s, 0, 18 * s);
    draw::Circle(cr, -24 * s, 0, 8 * s);
    // Even-odd filling turns the inner circle into a hole. The rule goes back to winding before
    // the blade is drawn.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    draw::FillVertical(cr, -18 * s, 18 * s, Color::Hex(0xffe27a), Color::Hex(0xd48a10));
    Outlined(cr, 3);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The blade starts at -7 s, one unit inside the ring's outer edge at -24 + 18 = -6, so the two
    // parts overlap and read as one piece.
    cairo_move_to(cr, -7 * s, -5 * s);
    cairo_line_to(cr, 38 * s, -5 * s);
    cairo_line_to(cr, 38 * s, 14 * s);
    cairo_line_to(cr, 30 * s, 14 * s);
    cairo_line_to(cr, 30 * s, 5 * s);
    cairo_line_to(cr, 24 * s, 5 * s);
    cairo_line_to(cr, 24 * s, 12 * s);
    cairo_line_to(cr, 16 * s, 12 * s);
    cairo_line_to(cr, 16 * s, 5 * s);
    cairo_line_to(cr, -7 * s, 5 * s);
    cairo_close_path(cr);
    draw::FillVertical(cr, -5 * s, 14 * s, Color::Hex(0xffe27a), Color::Hex(0xd48a10));
    Outlined(cr, 3);
    cairo_restore(cr);
}

// Paints a coloured disc with the item's symbol in a square of side size. The item must be 0, 1 or
// 2, because it indexes itemColors directly. At size 160 the centre is 80 and the radius 70.4,
// leaving a margin of 9.6 for outline and shadow.
void IconPainter::ItemPicture(cairo_t* cr, int item, double size) {
    const double c = size / 2, r = size * 0.44;
    Color color = itemColors[item];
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
    cairo_save(cr);
    // The symbols are drawn around the origin, so it moves to the disc's centre. The surrounding
    // save and restore also keep the line caps and joins they set from leaking into later drawing.
    cairo_translate(cr, c, c);
    if (item == 0) {
        ShuffleArrows(cr, r * 0.62);
    } else if (item == 1) {
        LightBulb(cr, r * 0.62);
    } else {
        GimmickFacePainter::Stopwatch(cr, 0, r * 0.08, r * 0.5, false);
        // A red pause badge over the lower right of the stopwatch. It spans 0.18 r to 0.7 r
        // across, so its middle is 0.44 r, which is also the middle of the two bars at 0.3 r and
        // 0.48 r, each 0.1 r wide.
        draw::RoundedRect(cr, r * 0.18, r * 0.2, r * 0.52, r * 0.52, r * 0.12);
        UiStyle::Red.Use(cr);
        cairo_fill_preserve(cr);
        UiStyle::White.Use(cr);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        draw::RoundedRect(cr, r * 0.3, r * 0.3, r * 0.1, r * 0.32, 1.5);
        draw::RoundedRect(cr, r * 0.48, r * 0.3, r * 0.1, r * 0.32, 1.5);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    draw::Circle(cr, c, c, r);
    draw::Gloss(cr, c - r * 0.35, c - r * 0.45, r * 0.9, 0.3);
    // Clears whatever remains of the disc path so that it cannot join the next shape.
    cairo_new_path(cr);
}

void IconPainter::ItemButton(cairo_t* cr, int item, double size) {
    ButtonPainter::Body(cr, size, size, UiStyle::Cream.Shade(-0.05), 26);
    cairo_save(cr);
    cairo_translate(cr, size * 0.1, size * 0.06);
    ItemPicture(cr, item, size * 0.8);
    cairo_restore(cr);
}

void IconPainter::Egg(cairo_t* cr, double w, double h, bool hatched) {
    const double cx = w / 2, cy = h * 0.56, rx = w * 0.38, ry = h * 0.4;
    // Lower half of the shell with a zigzag rim.
    auto lowerShell = [&](double rimY) {
        // Starts from an empty path, then walks the rim from left to right in eight steps of rx /
        // 4. Odd points rise by 0.06 h and even ones drop by 0.03 h, which makes the zigzag.
        cairo_new_path(cr);
        cairo_move_to(cr, cx - rx, rimY);
        for (int i = 0; i <= 8; ++i)
            cairo_line_to(cr, cx - rx + i * rx / 4, rimY + (i % 2 ? -h * 0.06 : h * 0.03));
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        // This half circle, stretched to rx by ry, runs from the right side through the bottom to
        // the left. cairo_arc first adds a line from the rim's last point to its own start, so rim
        // and bowl form one outline.
        cairo_arc(cr, 0, 0, 1, 0, M_PI);
        cairo_restore(cr);
        cairo_close_path(cr);
    };
    const Color shell = Color::Hex(0xfdf3dc), spot = Color::Hex(0xf2a7c3);
    if (hatched) {
        // Today's egg: a chick pops out of the shell among sparkles.
        draw::Circle(cr, cx, cy - h * 0.08, rx * 0.78);
        draw::FillVertical(cr, cy - h * 0.3, cy + h * 0.1, Color::Hex(0xfff27a), Color::Hex(0xf7c52a));
        Outlined(cr, 2.5);
        for (double x : {-0.28, 0.28}) {
            draw::Circle(cr, cx + x * rx, cy - h * 0.12, rx * 0.09);
            UiStyle::Outline.Use(cr);
            cairo_fill(cr);
        }
        cairo_move_to(cr, cx - rx * 0.14, cy - h * 0.05);
        cairo_line_to(cr, cx + rx * 0.14, cy - h * 0.05);
        cairo_line_to(cr, cx, cy + h * 0.02);
        cairo_close_path(cr);
        UiStyle::Orange.Use(cr);
        cairo_fill(cr);
        // The shell is painted after the chick so that it hides the lower part of the body. At a
        // height of 120 the rim lies around y 70, while the chick's circle reaches down to about
        // 86.
        lowerShell(cy + h * 0.02);
        draw::FillVertical(cr, cy, cy + ry, shell, shell.Shade(-0.12));
        Outlined(cr, 2.5);
        // Each entry holds x as a fraction of w, y as a fraction of h and the radius as a fraction
        // of w. On a 96 by 120 sprite the first star lands at 11.5, 16.8 with radius 8.6.
        for (auto [x, y, r] : {std::tuple{0.12, 0.14, 0.09}, {0.86, 0.2, 0.07}, {0.9, 0.6, 0.05}}) {
            draw::StarPath(cr, w * x, h * y, w * r, 0.35);
            UiStyle::Gold.Use(cr);
            cairo_fill(cr);
        }
    } else {
        // A past day: the opened shell, its lid tipped aside.
        lowerShell(cy + h * 0.02);
        draw::FillVertical(cr, cy, cy + ry, shell, shell.Shade(-0.12));
        Outlined(cr, 2.5);
        cairo_save(cr);
        cairo_translate(cr, cx + rx * 0.55, cy - h * 0.28);
        cairo_rotate(cr, 0.6);
        cairo_scale(cr, rx * 0.8, ry * 0.5);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        // Restoring before the fill and outline matters: the lid keeps its tilted, flattened
        // shape, but its line width and gradient are not distorted by the uneven scale.
        cairo_restore(cr);
        draw::FillVertical(cr, cy - h * 0.5, cy - h * 0.1, shell, shell.Shade(-0.1));
        Outlined(cr, 2.5);
        for (double x : {-0.5, 0.0, 0.5}) {
            draw::Circle(cr, cx + x * rx, cy + ry * 0.5, rx * 0.12);
            spot.Use(cr);
            cairo_fill(cr);
        }
    }
}

void IconPainter::Bucket(cairo_t* cr, double w, double h) {
    // A tipping bucket pouring water: the time penalty.
    cairo_save(cr);
    // Everything up to the matching restore is in the bucket's own tilted coordinates, with s
    // equal to 1 at a width of 200.
    cairo_translate(cr, w * 0.42, h * 0.44);
    cairo_rotate(cr, -0.5);
    const double s = w / 200.0;
    cairo_move_to(cr, -50 * s, -40 * s);
    cairo_line_to(cr, 50 * s, -40 * s);
    cairo_line_to(cr, 38 * s, 50 * s);
    cairo_line_to(cr, -38 * s, 50 * s);
    cairo_close_path(cr);
    cairo_pattern_t* tin = cairo_pattern_create_linear(-50 * s, 0, 50 * s, 0);
    Color::Hex(0x7f8ea3).AddStop(tin, 0);
    Color::Hex(0xdfe6ef).AddStop(tin, 0.35);
    Color::Hex(0x8a98ad).AddStop(tin, 1);
    cairo_set_source(cr, tin);
    cairo_fill_preserve(cr);
    // cairo_set_source takes its own reference, so this releases only the one from creation.
    // Leaving it out would leak a pattern on each call.
    cairo_pattern_destroy(tin);
    Outlined(cr, 4);
    for (double y : {-18.0, 26.0}) {
        // The hoops follow the tapering sides, moving in 0.13 units for each unit down from the
        // rim at -40. At y -18 they end at about 44 either side and at y 26 at about 38, roughly 3
        // units inside the tin's edge.
        cairo_move_to(cr, -47 * s + (y + 40) * s * 0.13, y * s);
        cairo_line_to(cr, 47 * s - (y + 40) * s * 0.13, y * s);
    }
    Color::Hex(0x55627a).Use(cr);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_scale(cr, 1, 0.3);
    // Dividing by 0.3 cancels the vertical scale, so the flattened mouth still has its centre on
    // the rim at -40 s. The scale is restored before the stroke to keep the outline evenly thick.
    draw::Circle(cr, 0, -40 * s / 0.3, 50 * s);
    cairo_restore(cr);
    Color::Hex(0x2e6fb8).Use(cr);
    cairo_fill_preserve(cr);
    Outlined(cr, 4);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -40 * s, 58 * s, M_PI * 1.05, M_PI * 1.95);
    Outlined(cr, 4);
    cairo_restore(cr);
    // Water and drops.
    cairo_move_to(cr, w * 0.62, h * 0.2);
    cairo_curve_to(cr, w * 0.8, h * 0.25, w * 0.86, h * 0.5, w * 0.82, h * 0.8);
    cairo_curve_to(cr, w * 0.74, h * 0.6, w * 0.72, h * 0.4, w * 0.58, h * 0.32);
    cairo_close_path(cr);
    draw::FillVertical(cr, h * 0.2, h * 0.8, Color::Hex(0x9fd4ff, 0.95), Color::Hex(0x3f8fe0, 0.9));
    // Discards the water's path so that the first drop is filled alone.
    cairo_new_path(cr);
    for (auto [x, y, r] : {std::tuple{0.9, 0.86, 0.03}, {0.74, 0.9, 0.025}, {0.95, 0.7, 0.02}}) {
        draw::Circle(cr, w * x, h * y, w * r);
        Color::Hex(0x3f8fe0).Use(cr);
        cairo_fill(cr);
    }
}

// Stacks the parts from back to front. The lid ends at 0.46 h and the box starts at 0.42 h, so the
// lid overlaps its top edge, and the ribbon then runs over both, from 0.3 h to 0.92 h.
void IconPainter::Present(cairo_t* cr, double w, double h) {
    draw::RoundedRect(cr, w * 0.14, h * 0.42, w * 0.72, h * 0.5, 8);
    draw::FillVertical(cr, h * 0.42, h * 0.92, Color::Hex(0xff8fb0), Color::Hex(0xd8406e));
    Outlined(cr, 3);
    draw::RoundedRect(cr, w * 0.08, h * 0.3, w * 0.84, h * 0.16, 6);
    draw::FillVertical(cr, h * 0.3, h * 0.46, Color::Hex(0xffa8c4), Color::Hex(0xe0567f));
    Outlined(cr, 3);
    cairo_rectangle(cr, w * 0.44, h * 0.3, w * 0.12, h * 0.62);
    UiStyle::Gold.Use(cr);
    cairo_fill_preserve(cr);
    Outlined(cr, 2);
    for (int side : {-1, 1}) {
        cairo_move_to(cr, w * 0.5, h * 0.3);
        // Each bow loop is one curve that leaves the knot at 0.5 w, 0.3 h and returns to it. The
        // side factor mirrors the control points, for example 0.84 w on the right and 0.16 w on
        // the left.
        cairo_curve_to(cr, w * (0.5 + side * 0.1), h * 0.05, w * (0.5 + side * 0.34), h * 0.12, w * 0.5,
                       h * 0.3);
        UiStyle::Gold.Use(cr);
        cairo_fill_preserve(cr);
        Outlined(cr, 2.5);
    }
}

void IconPainter::Sparkle(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2;
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, w / 2);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.95, 0.7, 0.9);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.9, 0.5, 0);
    cairo_set_source(cr, glow);
    // Paints the whole surface, yet the glow stays round: its alpha reaches 0 at w / 2, and cairo
    // continues a gradient's last colour beyond its end, so the corners remain clear.
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    cairo_move_to(cr, cx, 2);
    // Both control points of each curve coincide near the centre, which pulls the sides inward and
    // leaves four thin points. The offsets of 4 and the 2 unit margin are fixed, so they do not
    // grow with the sprite.
    cairo_curve_to(cr, cx + 4, cy - 4, cx + 4, cy - 4, w - 2, cy);
    cairo_curve_to(cr, cx + 4, cy + 4, cx + 4, cy + 4, cx, h - 2);
    cairo_curve_to(cr, cx - 4, cy + 4, cx - 4, cy + 4, 2, cy);
    cairo_curve_to(cr, cx - 4, cy - 4, cx - 4, cy - 4, cx, 2);
    UiStyle::White.Use(cr);
    cairo_fill(cr);
}

void IconPainter::Spinner(cairo_t* cr, double w, double h) {
    const int dots = 10;
    for (int i = 0; i < dots; ++i) {
        // Dots sit 36 degrees apart, starting at the top and going clockwise. Each is larger and
        // more opaque than the one before: radius 0.05 w to 0.086 w, alpha 0.25 to 0.925. The
        // fractions are multiplied by i before dividing by dots, which keeps the division out of
        // integers.
        double a = -M_PI / 2 + i * 2 * M_PI / dots;
        draw::Circle(cr, w / 2 + std::cos(a) * w * 0.36, h / 2 + std::sin(a) * h * 0.36,
                     w * (0.05 + 0.04 * i / dots));
        UiStyle::White.WithAlpha(0.25 + 0.75 * i / dots).Use(cr);
        cairo_fill_preserve(cr);
        UiStyle::Outline.WithAlpha(0.3).Use(cr);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
}

void IconPainter::NoSignal(cairo_t* cr, double w, double h) {
    // A cloud that cannot be reached: white puffs on a flat base, a red badge with a white mark.
    const double cx = w * 0.46, base = h * 0.68;
    cairo_new_path(cr);
    draw::Circle(cr, cx - w * 0.2, base - h * 0.1, w * 0.16);
    // Begins a separate piece, so no connecting line is drawn from the previous puff to the next.
    cairo_new_sub_path(cr);
    draw::Circle(cr, cx, base - h * 0.22, w * 0.22);
    cairo_new_sub_path(cr);
    draw::Circle(cr, cx + w * 0.22, base - h * 0.1, w * 0.15);
    cairo_new_sub_path(cr);
    draw::RoundedRect(cr, cx - w * 0.36, base - h * 0.14, w * 0.72, h * 0.14, h * 0.07);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    UiStyle::Outline.Use(cr);
    cairo_set_line_width(cr, w * 0.07);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Outlines all the puffs and the base first; the fill then covers the inner half of each line,
    // including where the shapes overlap. Only the outer contour remains, about 4.5 of the 9
    // pixels at a width of 128.
    cairo_stroke_preserve(cr);
    draw::FillVertical(cr, base - h * 0.44, base, UiStyle::White, UiStyle::CreamShade);
    cairo_new_path(cr);
    const double bx = w * 0.74, by = h * 0.7, r = w * 0.19;
    draw::Circle(cr, bx, by, r);
    UiStyle::Red.Use(cr);
    cairo_fill_preserve(cr);
    UiStyle::White.Use(cr);
    cairo_set_line_width(cr, w * 0.04);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, w * 0.055);
    // The mark is a short bar with a dot beneath it. It uses the white still set from the badge's
    // ring, so no other colour may be set in between.
    cairo_move_to(cr, bx, by - r * 0.5);
    cairo_line_to(cr, bx, by + r * 0.12);
    cairo_stroke(cr);
    draw::Circle(cr, bx, by + r * 0.48, w * 0.03);
    cairo_fill(cr);
}

// Adds the icons to the catalog under the names that identify them. The GiftLife painter holds a
// reference to fonts, so fonts must stay alive for as long as that painter may be run.
void IconPainter::Register(SpriteCatalog& catalog, const FontLibrary& fonts) {
    using Paint = std::function<void(cairo_t*, int, int)>;
    auto add = [&catalog](const char* name, int w, int h, Paint paint) {
        catalog.Add({name, w, h, std::nullopt, std::move(paint)});
    };
    // The square sprites use w for both centre coordinates. Dividing by 2.0 keeps the centre exact
    // even if a size becomes odd.
    add("StarHeld", 96, 96, [](cairo_t* cr, int w, int) { Star(cr, w / 2.0, w / 2.0, w * 0.46, true); });
    add("StarLost", 96, 96, [](cairo_t* cr, int w, int) { Star(cr, w / 2.0, w / 2.0, w * 0.46, false); });
    add("StarSmallHeld", 40, 40, [](cairo_t* cr, int w, int) { Star(cr, w / 2.0, w / 2.0, w * 0.46, true); });
    add("StarSmallLost", 40, 40,
        [](cairo_t* cr, int w, int) { Star(cr, w / 2.0, w / 2.0, w * 0.46, false); });
    add("LifeHeart", 80, 80, [](cairo_t* cr, int w, int h) { Heart(cr, w / 2.0, h / 2.0, w * 0.9); });
    add("Diamond", 80, 80, [](cairo_t* cr, int w, int h) { Gem(cr, w / 2.0, h / 2.0, w * 0.88); });
    add("Lock", 96, 112, [](cairo_t* cr, int w, int h) { Lock(cr, w, h); });
    add("Key", 96, 96, [](cairo_t* cr, int w, int h) { Key(cr, w, h); });
    const char* const items[] = {"Shuffle", "Hint", "Stop"};
    for (int i = 0; i < 3; ++i) {
        add((std::string("Item") + items[i]).c_str(), 160, 160,
            [i](cairo_t* cr, int w, int) { ItemPicture(cr, i, w); });
        add((std::string("ItemButton") + items[i]).c_str(), 128, 128,
            [i](cairo_t* cr, int w, int) { ItemButton(cr, i, w); });
    }
    add("EggOpened", 96, 120, [](cairo_t* cr, int w, int h) { Egg(cr, w, h, false); });
    add("EggHatched", 96, 120, [](cairo_t* cr, int w, int h) { Egg(cr, w, h, true); });
    add("GiftDiamond", 120, 120, [](cairo_t* cr, int w, int h) {
        Gem(cr, w * 0.32, h * 0.62, w * 0.46);
        Gem(cr, w * 0.68, h * 0.62, w * 0.46);
        // Painted last and larger than the other two, so it stands in front of them.
        Gem(cr, w * 0.5, h * 0.38, w * 0.56);
    });
    add("GiftLife", 120, 120, [&fonts](cairo_t* cr, int w, int h) {
        Heart(cr, w * 0.46, h * 0.52, w * 0.78);
        draw::CenteredText(cr, "+", w * 0.8, h * 0.24,
                           {fonts.Latin(), w * 0.34, UiStyle::Green, 3, UiStyle::White});
    });
    add("PresentBox", 120, 120, [](cairo_t* cr, int w, int h) { Present(cr, w, h); });
    add("TimeIcon", 64, 64, [](cairo_t* cr, int w, int h) {
        GimmickFacePainter::Stopwatch(cr, w / 2.0, h * 0.56, w * 0.38, false);
    });
    add("Bucket", 200, 200, [](cairo_t* cr, int w, int h) { Bucket(cr, w, h); });
    add("DustPatch", 360, 280, [](cairo_t* cr, int w, int h) {
        // The cloud's scale follows the width, 360 / 120 = 3, and its centre is raised by 2% of
        // the height, to y 134.4 instead of 140.
        GimmickFacePainter::DustCloud(cr, w / 2.0, h / 2.0 - h * 0.02, w / 120.0, false);
    });
    add("Sparkle", 96, 96, [](cairo_t* cr, int w, int h) { Sparkle(cr, w, h); });
    add("LoadingSpinner", 96, 96, [](cairo_t* cr, int w, int h) { Spinner(cr, w, h); });
    add("NoSignal", 128, 128, [](cairo_t* cr, int w, int h) { NoSignal(cr, w, h); });
}

}  // namespace artgen
