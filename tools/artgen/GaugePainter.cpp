/*
 * Paints the time gauge and the round item timer, each as a frame and a fill in a calm and an
 * urgent look. Register binds the look through a flag, so both looks share one set of shapes and
 * differ in colour, stripes and notches. Frame and fill are separate sprites whose measurements
 * have to agree for them to fit when laid together. Fills that carry stripes use their own outline
 * as a clip, inside a save and restore pair.
 */
#include "GaugePainter.h"

#include <cmath>

#include "Draw.h"
#include "UiStyle.h"

namespace artgen {

namespace {

using Border = std::array<int, 4>;

const Color plenty = Color::Hex(0x5cc84a);
// Shared by the gauge fill, the timer ring and the timer disc, so the urgent looks stay in step.
const Color hurry = Color::Hex(0xe8432f);

// Diagonal stripes over the current clip: the hurry looks carry them so they read without colour.
void Stripes(cairo_t* cr, double w, double h, Color color, double pitch) {
    // Stripes lean right by h over the full height. Starting at -h puts the top of the first one
    // at x = 0, so the upper left corner is covered. A pitch of 20 gives stripes 10 wide with gaps
    // of 10. The pitch must be above zero or the loop does not end.
    for (double x = -h; x < w + h; x += pitch) {
        cairo_move_to(cr, x, h);
        cairo_line_to(cr, x + pitch / 2, h);
        cairo_line_to(cr, x + pitch / 2 + h, 0);
        cairo_line_to(cr, x + h, 0);
        cairo_close_path(cr);
    }
    color.Use(cr);
    cairo_fill(cr);
}

}  // namespace

// Two rims side by side: the cream stroke covers 0 to 4 from the edge and the dark one 4 to 6. A
// new width or inset for one needs a matching change in the other.
void GaugePainter::Trough(cairo_t* cr, double w, double h) {
    draw::RoundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
    draw::FillVertical(cr, 2, h - 2, Color::Hex(0x2b1a0e, 0.85), Color::Hex(0x4a3020, 0.85));
    UiStyle::Cream.Use(cr);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    draw::RoundedRect(cr, 5, 5, w - 10, h - 10, (h - 10) / 2);
    UiStyle::Outline.Use(cr);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void GaugePainter::Fill(cairo_t* cr, double w, double h, bool lastSeconds) {
    Color color = lastSeconds ? hurry : plenty;
    draw::RoundedRect(cr, 1, 1, w - 2, h - 2, (h - 2) / 2);
    draw::FillVertical(cr, 1, h - 1, color.Shade(0.35), color.Shade(-0.2));
    cairo_save(cr);
    // The pill is still the current path after FillVertical, and it becomes the clip that keeps
    // stripes and gloss inside the round ends.
    cairo_clip(cr);
    if (lastSeconds) Stripes(cr, w, h, Color::Hex(0xffffff, 0.22), 20);
    // The gloss covers roughly the upper third: for h = 36 it runs from 3 to 15.6.
    cairo_rectangle(cr, 0, 3, w, h * 0.35);
    draw::FillVertical(cr, 3, 3 + h * 0.35, UiStyle::White.WithAlpha(0.55), UiStyle::White.WithAlpha(0.05));
    cairo_restore(cr);
}

void GaugePainter::TimerFrame(cairo_t* cr, double size, bool low) {
    const double c = size / 2;
    Color ring = low ? hurry : UiStyle::Blue;
    draw::Circle(cr, c, c, c - 3);
    draw::Circle(cr, c, c, c - 16);
    // With the even-odd rule the area inside both circles counts as outside, which leaves a ring.
    // For size 120 the radii are 57 and 44, so the ring is 13 wide. The rule is put back
    // afterwards because it stays set on the context, and the stroke then outlines both circles.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    draw::FillVertical(cr, 3, size - 3, ring.Shade(0.3), ring.Shade(-0.25));
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    UiStyle::Outline.Use(cr);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        double inner = c - 13, outer = c - 6;
        cairo_move_to(cr, c + std::cos(a) * inner, c + std::sin(a) * inner);
        cairo_line_to(cr, c + std::cos(a) * outer, c + std::sin(a) * outer);
    }
    UiStyle::White.WithAlpha(0.85).Use(cr);
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    if (low) {
        // Warning notches outside the ring.
        for (int i = 0; i < 4; ++i) {
            double a = -M_PI / 2 + i * M_PI / 2;
            cairo_save(cr);
            // Each notch is turned so its tip points away from the centre. For size 120 the tip is
            // at radius 57, the ring's outer edge, and the base at 46. Cairo stores path points
            // already transformed, so the four triangles survive each restore and are filled
            // together.
            cairo_translate(cr, c + std::cos(a) * (c - 9), c + std::sin(a) * (c - 9));
            cairo_rotate(cr, a + M_PI / 2);
            cairo_move_to(cr, 0, -6);
            cairo_line_to(cr, 6, 5);
            cairo_line_to(cr, -6, 5);
            cairo_close_path(cr);
            cairo_restore(cr);
        }
        Color::Hex(0xffd84a).Use(cr);
        cairo_fill(cr);
    }
}

void GaugePainter::TimerFill(cairo_t* cr, double size, bool low) {
    const double c = size / 2;
    Color color = low ? hurry : Color::Hex(0x46b8f0);
    // The disc's radius is 2 more than the frame's hole, 46 against 44 for size 120, so no gap
    // shows between them when they are overlaid.
    draw::Circle(cr, c, c, c - 14);
    draw::FillVertical(cr, 14, size - 14, color.Shade(0.35), color.Shade(-0.2));
    cairo_save(cr);
    cairo_clip(cr);
    if (low) Stripes(cr, size, size, Color::Hex(0xffffff, 0.22), 18);
    cairo_restore(cr);
}

void GaugePainter::Register(SpriteCatalog& catalog) {
    // The painters are private, but lambdas written inside a member function may call them. The
    // fill sprites are 40 narrower and 20 lower than this frame, which leaves 20 at each end and
    // 10 above and below when centred.
    catalog.Add({"TimeGaugeFrame", 500, 56, Border{28, 26, 28, 26},
                 [](cairo_t* cr, int w, int h) { Trough(cr, w, h); }});
    catalog.Add({"TimeGaugeNormal", 460, 36, Border{18, 16, 18, 16},
                 [](cairo_t* cr, int w, int h) { Fill(cr, w, h, false); }});
    catalog.Add({"TimeGaugeLastSeconds", 460, 36, Border{18, 16, 18, 16},
                 [](cairo_t* cr, int w, int h) { Fill(cr, w, h, true); }});
    // The timer sprites are square, so the width alone serves as the size, and they carry no
    // stretch border.
    catalog.Add({"ItemTimerFrameNormal", 120, 120, std::nullopt,
                 [](cairo_t* cr, int w, int) { TimerFrame(cr, w, false); }});
    catalog.Add({"ItemTimerFrameLow", 120, 120, std::nullopt,
                 [](cairo_t* cr, int w, int) { TimerFrame(cr, w, true); }});
    catalog.Add({"ItemTimerGaugeNormal", 120, 120, std::nullopt,
                 [](cairo_t* cr, int w, int) { TimerFill(cr, w, false); }});
    catalog.Add({"ItemTimerGaugeLow", 120, 120, std::nullopt,
                 [](cairo_t* cr, int w, int) { TimerFill(cr, w, true); }});
}

}  // namespace artgen
