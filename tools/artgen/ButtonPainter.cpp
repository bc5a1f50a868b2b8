/*
 * Paints the button sprites in layers and enters them in the catalog as named, sized drawing
 * functions. Each icon function builds its path around the origin, at a scale that is 1 for a 96
 * px button, and IconInk gives it the common look. Round puts such an icon on a Body, while the
 * wide buttons use Body alone and the toggles have their own drawing. Icons change line and fill
 * settings freely, because Round saves and restores the context around them.
 */
#include "ButtonPainter.h"

#include <cmath>

#include "Draw.h"
#include "UiStyle.h"

namespace artgen {

namespace {

// Height kept free below the face for the raised edge; Round subtracts it too, so that icons
// centre on the face and not on the whole sprite.
constexpr int edge = 8;

// Strokes then fills the current path in white with a dark rim: the look of every button icon.
void IconInk(cairo_t* cr, double scale) {
    // The stroke comes first and keeps the path, then the fill covers its inner half. At scale 1
    // the 5 px line leaves a 2.5 px rim outside the shape, and lines where parts overlap disappear
    // under the white.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    UiStyle::Outline.WithAlpha(0.55).Use(cr);
    cairo_set_line_width(cr, 5 * scale);
    cairo_stroke_preserve(cr);
    UiStyle::White.Use(cr);
    cairo_fill(cr);
}

void CrossIcon(cairo_t* cr, double s) {
    for (double angle : {M_PI / 4, -M_PI / 4}) {
        cairo_save(cr);
        cairo_rotate(cr, angle);
        draw::RoundedRect(cr, -20 * s, -5.5 * s, 40 * s, 11 * s, 5 * s);
        cairo_restore(cr);
    }
    // Both bars are in one path and overlap in the middle; the even-odd rule would leave a hole
    // there.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    IconInk(cr, s);
}

void ArrowLeftIcon(cairo_t* cr, double s) {
    cairo_move_to(cr, -16 * s, 0);
    cairo_line_to(cr, 10 * s, -20 * s);
    cairo_line_to(cr, 10 * s, 20 * s);
    cairo_close_path(cr);
    IconInk(cr, s);
}

void ArrowRightIcon(cairo_t* cr, double s) {
    cairo_move_to(cr, 16 * s, 0);
    cairo_line_to(cr, -10 * s, -20 * s);
    cairo_line_to(cr, -10 * s, 20 * s);
    cairo_close_path(cr);
    IconInk(cr, s);
}

void PauseIcon(cairo_t* cr, double s) {
    draw::RoundedRect(cr, -15 * s, -18 * s, 11 * s, 36 * s, 3 * s);
    draw::RoundedRect(cr, 4 * s, -18 * s, 11 * s, 36 * s, 3 * s);
    IconInk(cr, s);
}

void GearIcon(cairo_t* cr, double s) {
    const int teeth = 8;
    cairo_new_sub_path(cr);
    // Four points make one tooth, two on the outer radius and two on the inner. Points 0 and 1 lie
    // at 22 (0 and 11.25 degrees), points 2 and 3 at 16 (22.5 and 33.75), and point 4 starts the
    // next tooth at 45.
    for (int i = 0; i < teeth * 4; ++i) {
        double angle = i * M_PI / (teeth * 2);
        double radius = ((i / 2) % 2 == 0 ? 22 : 16) * s;
        cairo_line_to(cr, std::cos(angle) * radius, std::sin(angle) * radius);
    }
    cairo_close_path(cr);
    draw::Circle(cr, 0, 0, 7 * s);
    // Even-odd turns the inner circle into the hub's hole whichever way the two outlines run.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    IconInk(cr, s);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void BackIcon(cairo_t* cr, double s) {
    cairo_move_to(cr, -20 * s, -6 * s);
    cairo_line_to(cr, -4 * s, -22 * s);
    cairo_line_to(cr, -4 * s, -13 * s);
    cairo_curve_to(cr, 14 * s, -13 * s, 22 * s, -2 * s, 22 * s, 8 * s);
    cairo_curve_to(cr, 22 * s, 16 * s, 16 * s, 22 * s, 10 * s, 22 * s);
    cairo_curve_to(cr, 14 * s, 14 * s, 12 * s, 2 * s, -4 * s, 2 * s);
    cairo_line_to(cr, -4 * s, 10 * s);
    cairo_close_path(cr);
    IconInk(cr, s);
}

void VideoIcon(cairo_t* cr, double s) {
    draw::RoundedRect(cr, -22 * s, -15 * s, 32 * s, 30 * s, 6 * s);
    cairo_move_to(cr, 12 * s, -4 * s);
    cairo_line_to(cr, 24 * s, -13 * s);
    cairo_line_to(cr, 24 * s, 13 * s);
    cairo_line_to(cr, 12 * s, 4 * s);
    cairo_close_path(cr);
    // The fill in IconInk uses up the path, so the red triangle below is painted alone, on top of
    // the white.
    IconInk(cr, s);
    cairo_move_to(cr, -11 * s, -8 * s);
    cairo_line_to(cr, 2 * s, 0);
    cairo_line_to(cr, -11 * s, 8 * s);
    cairo_close_path(cr);
    UiStyle::Red.Use(cr);
    cairo_fill(cr);
}

void PlusIcon(cairo_t* cr, double s) {
    draw::RoundedRect(cr, -18 * s, -5.5 * s, 36 * s, 11 * s, 4 * s);
    draw::RoundedRect(cr, -5.5 * s, -18 * s, 11 * s, 36 * s, 4 * s);
    IconInk(cr, s);
}

void HomeIcon(cairo_t* cr, double s) {
    cairo_move_to(cr, 0, -22 * s);
    cairo_line_to(cr, 22 * s, -2 * s);
    cairo_line_to(cr, 15 * s, -2 * s);
    cairo_line_to(cr, 15 * s, 20 * s);
    cairo_line_to(cr, 4 * s, 20 * s);
    cairo_line_to(cr, 4 * s, 8 * s);
    cairo_line_to(cr, -4 * s, 8 * s);
    cairo_line_to(cr, -4 * s, 20 * s);
    cairo_line_to(cr, -15 * s, 20 * s);
    cairo_line_to(cr, -15 * s, -2 * s);
    cairo_line_to(cr, -22 * s, -2 * s);
    cairo_close_path(cr);
    IconInk(cr, s);
}

void RetryIcon(cairo_t* cr, double s) {
    cairo_new_sub_path(cr);
    // The band runs clockwise from -63 to 261 degrees on the outer radius and back on the inner
    // one, leaving a 36 degree gap near the top. The arrowhead is centred on y = -16, where the
    // outer arc starts.
    cairo_arc(cr, 0, 0, 18 * s, -M_PI * 0.35, M_PI * 1.45);
    cairo_arc_negative(cr, 0, 0, 9 * s, M_PI * 1.45, -M_PI * 0.35);
    cairo_close_path(cr);
    cairo_move_to(cr, 6 * s, -28 * s);
    cairo_line_to(cr, 24 * s, -16 * s);
    cairo_line_to(cr, 6 * s, -4 * s);
    cairo_close_path(cr);
    IconInk(cr, s);
}

struct RoundButton {
    const char* name;
    int size;
    Color color;
    void (*icon)(cairo_t*, double);
};

}  // namespace

// The raised edge is a darker copy of the shape placed lower and mostly covered by the face. With
// h = 96 the copy spans y = 8 to 95 and the face 1 to 87, so the strip from 87 to 95 stays
// visible.
void ButtonPainter::Body(cairo_t* cr, double w, double h, Color color, double radius) {
    const double bodyH = h - edge;
    draw::RoundedRect(cr, 1, edge, w - 2, bodyH - 1, radius);
    color.Shade(-0.45).Use(cr);
    cairo_fill(cr);
    draw::RoundedRect(cr, 1, 1, w - 2, bodyH - 2, radius);
    draw::FillVertical(cr, 1, bodyH, color.Shade(0.3), color.Shade(-0.08));
    cairo_new_path(cr);
    draw::RoundedRect(cr, 7, 5, w - 14, bodyH * 0.42, radius * 0.7);
    draw::FillVertical(cr, 5, 5 + bodyH * 0.42, UiStyle::White.WithAlpha(0.55),
                       UiStyle::White.WithAlpha(0.08));
    cairo_new_path(cr);
    // The inset of 2 is more than half the line width, so the rim is not cut off at the sprite's
    // border.
    draw::RoundedRect(cr, 2, 2, w - 4, bodyH - 4, radius - 1);
    color.Shade(-0.45).Use(cr);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void ButtonPainter::Round(cairo_t* cr, double size, Color color, void (*icon)(cairo_t*, double)) {
    Body(cr, size, size, color, size / 2);
    cairo_save(cr);
    cairo_translate(cr, size / 2, (size - edge) / 2);
    icon(cr, size / 96.0);
    cairo_restore(cr);
}

void ButtonPainter::Toggle(cairo_t* cr, double w, double h, bool on) {
    Color track = on ? UiStyle::Green : UiStyle::Grey;
    draw::RoundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
    draw::FillVertical(cr, 2, h - 2, track.Shade(-0.2), track.Shade(0.15));
    track.Shade(-0.45).Use(cr);
    cairo_set_line_width(cr, 3);
    // Outlines the track with the path still current from the fill above, so no new path may be
    // started in between.
    cairo_stroke(cr);
    double knobX = on ? w - h / 2 : h / 2;
    draw::Circle(cr, knobX, h / 2, h / 2 - 7);
    draw::SoftShadow(cr, 0, 2, 2, 0.35);
    draw::Circle(cr, knobX, h / 2, h / 2 - 7);
    draw::FillVertical(cr, 7, h - 7, UiStyle::White, UiStyle::CreamShade);
    cairo_new_path(cr);
    // The on state also carries a check mark, the off state a ring, so they differ in shape as well.
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The mark goes in the half the knob has left free: at 120 x 60 the knob is centred on x = 90
    // when on and 30 when off.
    if (on) {
        cairo_move_to(cr, h * 0.32, h * 0.52);
        cairo_line_to(cr, h * 0.45, h * 0.66);
        cairo_line_to(cr, h * 0.7, h * 0.36);
        UiStyle::White.Use(cr);
    } else {
        draw::Circle(cr, w - h / 2, h / 2, h * 0.16);
        UiStyle::White.WithAlpha(0.9).Use(cr);
    }
    cairo_stroke(cr);
}

void ButtonPainter::Register(SpriteCatalog& catalog) {
    const struct {
        const char* name;
        Color color;
    } wide[] = {{"ButtonGreen", UiStyle::Green},
                {"ButtonOrange", UiStyle::Orange},
                {"ButtonBlue", UiStyle::Blue},
                {"ButtonPink", UiStyle::Pink},
                {"ButtonGrey", UiStyle::Grey}};
    for (const auto& button : wide) {
        // The lambda captures a copy, because the table is local to this function and must not be
        // referred to after it returns.
        Color color = button.color;
        catalog.Add({button.name, 280, 96, std::array<int, 4>{40, 36, 40, 44},
                     [color](cairo_t* cr, int w, int h) { Body(cr, w, h, color, 34); }});
    }
    const RoundButton round[] = {
        {"ButtonClose", 88, UiStyle::Red, CrossIcon},
        {"ButtonArrowLeft", 96, UiStyle::Orange, ArrowLeftIcon},
        {"ButtonArrowRight", 96, UiStyle::Orange, ArrowRightIcon},
        {"ButtonPause", 96, UiStyle::Blue, PauseIcon},
        {"ButtonSettings", 96, UiStyle::Slate, GearIcon},
        {"ButtonBack", 96, UiStyle::Orange, BackIcon},
        {"ButtonVideo", 96, UiStyle::Pink, VideoIcon},
        {"ButtonPlus", 56, UiStyle::Green, PlusIcon},
        {"ButtonHome", 96, UiStyle::Green, HomeIcon},
        {"ButtonRetry", 96, UiStyle::Blue, RetryIcon},
    };
    for (const RoundButton& button : round) {
        RoundButton copy = button;
        catalog.Add({copy.name, copy.size, copy.size, std::nullopt,
                     [copy](cairo_t* cr, int w, int) { Round(cr, w, copy.color, copy.icon); }});
    }
    catalog.Add(
        {"ToggleOn", 120, 60, std::nullopt, [](cairo_t* cr, int w, int h) { Toggle(cr, w, h, true); }});
    catalog.Add(
        {"ToggleOff", 120, 60, std::nullopt, [](cairo_t* cr, int w, int h) { Toggle(cr, w, h, false); }});
}

}  // namespace artgen
