/*
 * Paints the tile faces that are pictures rather than suit or honour signs, along with the texture
 * of the tile's body. Paint picks a routine by face name and reports whether it knew the name, so
 * a caller can try another painter on false. Stopwatch and DustCloud are static and placed by
 * centre and size, which lets them be drawn outside a tile as well. The other routines use fixed
 * tile coordinates. The FontLibrary is kept by reference and must outlive the painter.
 */
#include "GimmickFacePainter.h"

#include <cmath>

#include "Draw.h"
#include "TileStyle.h"

namespace artgen {

namespace {

const Color safeColor = Color::Hex(0x2a7fc4);
const Color penaltyColor = Color::Hex(0xd23a2a);
const Color dustColor = Color::Hex(0x9a8f84);

}  // namespace

// Names are matched exactly, and an unknown one returns false before anything has been drawn.
bool GimmickFacePainter::Paint(cairo_t* cr, const std::string& face) const {
    if (face == "G1")
        TimeTile(cr, false);
    else if (face == "G1_penalty")
        TimeTile(cr, true);
    else if (face == "G2")
        DustCloud(cr, TileStyle::CenterX, TileStyle::CenterY + 4, 1.0);
    else if (face == "Hidden")
        Curtain(cr);
    else if (face == "Side")
        Side(cr);
    else
        return false;
    return true;
}

// Nearly every measure is a fraction of the radius, so the watch scales as a whole. The crown
// reaches 1.32 radii above the centre, which is the room a caller must leave: radius 38 at y = 80
// puts its top near y = 30. No path is left behind at the end.
void GimmickFacePainter::Stopwatch(cairo_t* cr, double cx, double cy, double radius, bool penalty) {
    Color rim = penalty ? penaltyColor : safeColor;
    // Crown and side buttons.
    draw::RoundedRect(cr, cx - radius * 0.18, cy - radius * 1.32, radius * 0.36, radius * 0.3, 2);
    // The stem ends at 0.92 of the radius, inside the case. The case is painted later and hides
    // that end, so the buttons have to come first.
    draw::RoundedRect(cr, cx - radius * 0.09, cy - radius * 1.08, radius * 0.18, radius * 0.16, 1);
    rim.Shade(-0.25).Use(cr);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // A button laid out at twelve o'clock is turned by 45 degrees to the upper right. Its path
    // keeps the turn after the restore, so it can be filled outside the pair.
    cairo_rotate(cr, M_PI / 4);
    draw::RoundedRect(cr, -radius * 0.12, -radius * 1.2, radius * 0.24, radius * 0.3, 2);
    cairo_restore(cr);
    rim.Shade(-0.25).Use(cr);
    cairo_fill(cr);
    draw::Circle(cr, cx, cy, radius);
    draw::SoftShadow(cr, 1, 2, 2.5, 0.3);
    draw::Circle(cr, cx, cy, radius);
    draw::FillVertical(cr, cy - radius, cy + radius, rim.Shade(0.25), rim.Shade(-0.3));
    cairo_new_path(cr);
    draw::Circle(cr, cx, cy, radius * 0.8);
    draw::FillVertical(cr, cy - radius, cy + radius, Color::Hex(0xffffff), Color::Hex(0xe8eef4));
    cairo_new_path(cr);
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        // The marks at 12, 3, 6 and 9 start further in and so are longer. For a radius of 38 they
        // run from 22.8 to 28.1, the others from 25.8.
        double inner = (i % 3 == 0) ? 0.6 : 0.68;
        cairo_move_to(cr, cx + std::cos(a) * radius * inner, cy + std::sin(a) * radius * inner);
        cairo_line_to(cr, cx + std::cos(a) * radius * 0.74, cy + std::sin(a) * radius * 0.74);
    }
    TileStyle::Ink.Use(cr);
    cairo_set_line_width(cr, radius * 0.05);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    if (penalty) {
        // The lost three seconds as a red wedge.
        cairo_move_to(cr, cx, cy);
        // Runs anticlockwise from twelve o'clock through about 82 degrees, ending just short of
        // nine. Starting at the centre and closing the path turns the arc into a wedge. It is
        // drawn before the hands so they stay on top.
        cairo_arc_negative(cr, cx, cy, radius * 0.56, -M_PI / 2, -M_PI / 2 - M_PI / 2.2);
        cairo_close_path(cr);
        penaltyColor.WithAlpha(0.35).Use(cr);
        cairo_fill(cr);
    }
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - radius * 0.55);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + radius * 0.32, cy + radius * 0.18);
    TileStyle::Ink.Use(cr);
    cairo_set_line_width(cr, radius * 0.09);
    cairo_stroke(cr);
    draw::Circle(cr, cx, cy, radius * 0.08);
    rim.Use(cr);
    cairo_fill(cr);
    draw::Circle(cr, cx, cy, radius);
    draw::Gloss(cr, cx - radius * 0.4, cy - radius * 0.45, radius * 0.8, 0.4);
    cairo_new_path(cr);
}

void GimmickFacePainter::TimeTile(cairo_t* cr, bool penalty) const {
    if (penalty) {
        // Warning stripes along the edges, so the costly state reads without its colour.
        cairo_save(cr);
        draw::RoundedRect(cr, 8, 8, 112, 156, 10);
        draw::RoundedRect(cr, 16, 16, 96, 140, 6);
        // The clip takes the current fill rule, so even-odd must be set before it. The two
        // rectangles then leave a frame 8 wide, and the restore below removes both the clip and
        // the rule.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_clip(cr);
        // Stripes are 8 wide at steps of 16 and move right by 172 on the way down. The first index
        // has to be this low: stripe -10 starts at x = -160 and arrives at x = 12, which fills the
        // lower left corner of the frame.
        for (int i = -10; i < 20; ++i) {
            cairo_move_to(cr, i * 16, 0);
            cairo_line_to(cr, i * 16 + 8, 0);
            cairo_line_to(cr, i * 16 + 8 + 172, 172);
            cairo_line_to(cr, i * 16 + 172, 172);
            cairo_close_path(cr);
        }
        penaltyColor.WithAlpha(0.85).Use(cr);
        cairo_fill(cr);
        cairo_restore(cr);
        Stopwatch(cr, TileStyle::CenterX, 74, 34, true);
        draw::CenteredText(cr, "-3", TileStyle::CenterX, 134,
                           {fonts_.Latin(), 32, penaltyColor, 3, Color::Hex(0xffffff)});
    } else {
        // Without the striped frame there is room for a bigger watch, set lower; its crown still
        // ends at about the same height as in the other state.
        Stopwatch(cr, TileStyle::CenterX, 80, 38, false);
        draw::CenteredText(cr, "±0", TileStyle::CenterX, 142,
                           {fonts_.Latin(), 22, safeColor.Shade(-0.2), 2, Color::Hex(0xffffff)});
    }
}

// The shapes are given around the origin, then moved and scaled, so line widths and eyes grow with
// the cloud. At scale 1 the puffs span about -42 to 46 across and -34 to 40 down, and the specks
// reach up to -46.
void GimmickFacePainter::DustCloud(cairo_t* cr, double cx, double cy, double scale, bool withEyes) {
    struct Puff {
        double x, y, r;
    };
    const Puff puffs[] = {{-22, 8, 20}, {0, -8, 26},   {24, 4, 21}, {-8, 20, 20},
                          {14, 22, 18}, {-30, 24, 12}, {34, 22, 12}};
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    for (const Puff& p : puffs) draw::Circle(cr, p.x, p.y, p.r);
    draw::SoftShadow(cr, 1, 2, 3, 0.3);
    // The circles form one path with one fill, so their overlaps show no seams and the gradient
    // runs across the cloud as a whole.
    for (const Puff& p : puffs) draw::Circle(cr, p.x, p.y, p.r);
    draw::FillVertical(cr, -34, 42, dustColor.Shade(0.45), dustColor.Shade(-0.2));
    cairo_new_path(cr);
    for (const Puff& p : puffs) {
        // The highlight is moved by about 0.46 of the radius and has a radius of 0.5, so it stays
        // within its puff. Each is filled on its own, which makes overlapping highlights brighter.
        draw::Circle(cr, p.x - p.r * 0.3, p.y - p.r * 0.35, p.r * 0.5);
        Color::Hex(0xffffff, 0.25).Use(cr);
        cairo_fill(cr);
    }
    // Specks flying off and two swirl lines.
    const Puff specks[] = {{-40, -26, 3.5}, {-30, -38, 2.5}, {38, -30, 3},
                           {46, -12, 2.5},  {-46, -6, 2},    {28, -44, 2}};
    for (const Puff& s : specks) draw::Circle(cr, s.x, s.y, s.r);
    dustColor.Shade(-0.3).Use(cr);
    cairo_fill(cr);
    // A fresh sub-path keeps cairo_arc from drawing a line from the current point to the start of
    // the arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, -4, 4, 10, 0.2, 1.8 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 18, 14, 6, 0.5, 1.9 * M_PI);
    dustColor.Shade(-0.45).WithAlpha(0.7).Use(cr);
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Eyes that make it a little creature of dust.
    for (double x : {-10.0, 8.0}) {
        if (!withEyes) break;
        draw::Circle(cr, x, 8, 4);
        TileStyle::Ink.Use(cr);
        cairo_fill(cr);
        draw::Circle(cr, x + 1.2, 6.8, 1.3);
        Color::Hex(0xffffff).Use(cr);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Works from back to front: stage, drapes with their ties, rail, then the gold disc with its
// question mark over the middle.
void GimmickFacePainter::Curtain(cairo_t* cr) const {
    const Color velvet = Color::Hex(0x9e1b32);
    // A dark stage behind the drapes, so no part of the cover reads as an ivory face.
    cairo_rectangle(cr, 4, 12, TileStyle::Width - 8, TileStyle::Height - 16);
    draw::FillVertical(cr, 12, TileStyle::Height, Color::Hex(0x3a1f4a), Color::Hex(0x1c1030));
    cairo_new_path(cr);
    // Two drapes in folds, gathered by gold ties, over the whole face.
    for (int side : {0, 1}) {
        cairo_save(cr);
        if (side == 1) {
            // The second drape is the first one mirrored about the tile's centre line, so a change
            // to the curves below affects both.
            cairo_translate(cr, TileStyle::Width, 0);
            cairo_scale(cr, -1, 1);
        }
        cairo_move_to(cr, 6, 14);
        cairo_line_to(cr, 66, 14);
        // The inner edge swings in to x = 34 at y = 96, where the tie sits, and widens again to 48
        // at the foot.
        cairo_curve_to(cr, 60, 60, 40, 86, 34, 96);
        cairo_curve_to(cr, 38, 120, 44, 150, 48, 166);
        cairo_line_to(cr, 6, 166);
        cairo_close_path(cr);
        cairo_pattern_t* folds = cairo_pattern_create_linear(6, 0, 66, 0);
        // Seven stops, ten units apart, alternate between dark and light. Both ends are dark, so
        // the drape's edges look turned away.
        for (int i = 0; i <= 6; ++i)
            (i % 2 ? velvet.Shade(0.25) : velvet.Shade(-0.35)).AddStop(folds, i / 6.0);
        cairo_set_source(cr, folds);
        cairo_fill(cr);
        // The context holds its own reference to its source, so this gives up just the one made
        // here.
        cairo_pattern_destroy(folds);
        draw::RoundedRect(cr, 24, 90, 20, 9, 4);
        draw::FillVertical(cr, 90, 99, TileStyle::Gold.Shade(0.4), TileStyle::Gold.Shade(-0.2));
        cairo_new_path(cr);
        cairo_restore(cr);
    }
    draw::RoundedRect(cr, 4, 6, 120, 12, 6);
    draw::FillVertical(cr, 6, 18, TileStyle::Gold.Shade(0.45), TileStyle::Gold.Shade(-0.3));
    cairo_new_path(cr);
    draw::Circle(cr, TileStyle::CenterX, 98, 20);
    draw::SoftShadow(cr, 0, 1.5, 2, 0.3);
    draw::Circle(cr, TileStyle::CenterX, 98, 20);
    draw::FillVertical(cr, 78, 118, TileStyle::Gold.Shade(0.5), TileStyle::Gold.Shade(-0.1));
    cairo_new_path(cr);
    draw::CenteredText(cr, "?", TileStyle::CenterX, 98, {fonts_.Latin(), 28, velvet.Shade(-0.2)});
}

void GimmickFacePainter::Side(cairo_t* cr) {
    // Ivory body over a jade back, as on a real tile; u runs along the edge, v from face (top) to back.
    const double seam = std::round(TileStyle::Height * 0.6);
    cairo_rectangle(cr, 0, 0, TileStyle::Width, seam);
    draw::FillVertical(cr, 0, seam, TileStyle::Ivory, TileStyle::IvoryShade.Shade(-0.04));
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, seam, TileStyle::Width, TileStyle::Height - seam);
    draw::FillVertical(cr, seam, TileStyle::Height, TileStyle::Jade.Shade(0.15), TileStyle::Jade.Shade(-0.3));
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, seam - 1.5, TileStyle::Width, 3);
    TileStyle::Jade.Shade(-0.45).WithAlpha(0.6).Use(cr);
    cairo_fill(cr);
}

}  // namespace artgen
