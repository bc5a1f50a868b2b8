/*
 * Paints the stretchable interface sprites as vector shapes and enters them in a SpriteCatalog.
 * Register is the way in: each Add joins a name, a pixel size and four border numbers to a
 * callback that paints on the cairo context it is given. Larger looks go through Pill, HeaderBar,
 * Card and Panel; the rest are drawn inline. Shapes are layered from back to front. A plain fill
 * or stroke uses up the current path, while FillVertical leaves it in place for the stroke that
 * follows.
 */
#include "FramePainter.h"

#include "Draw.h"
#include "UiStyle.h"

namespace artgen {

namespace {

using Border = std::array<int, 4>;

// The corner radius is half the inner height, so both ends become half circles: at 180 by 56 it is
// 26. The stroke is centred on the outline and reaches 1.5 outwards, which fits in the inset of 2.
void Pill(cairo_t* cr, double w, double h) {
    draw::RoundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
    draw::FillVertical(cr, 2, h - 2, Color::Hex(0x3b2412, 0.72), Color::Hex(0x5a3a1e, 0.72));
    UiStyle::White.WithAlpha(0.85).Use(cr);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void HeaderBar(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h - 10);
    draw::FillVertical(cr, 0, h - 10, Color::Hex(0xf7b955), Color::Hex(0xe08a2c));
    // The body's rectangle is still in the path here; left there, the next fill would cover the
    // whole body in the outline colour.
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, h - 14, w, 6);
    UiStyle::Outline.Use(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, h - 8, w, 8);
    draw::FillVertical(cr, h - 8, h, Color::Hex(0x000000, 0.3), Color::Hex(0x000000, 0));
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 6, w, 3);
    UiStyle::White.WithAlpha(0.45).Use(cr);
    cairo_fill(cr);
}

// The shadow is the body's shape moved down by 3, so a thin strip of it shows below. The plain
// fill uses up that path, hence the second RoundedRect, whose top and bottom are also the ends of
// the gradient.
void Card(cairo_t* cr, double w, double h, Color top, Color bottom, Color rim) {
    draw::RoundedRect(cr, 3, 5, w - 6, h - 8, 24);
    Color::Hex(0x000000, 0.22).Use(cr);
    cairo_fill(cr);
    draw::RoundedRect(cr, 3, 2, w - 6, h - 8, 24);
    draw::FillVertical(cr, 2, h - 6, top, bottom);
    rim.Use(cr);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
}

}  // namespace

// Draws shadow, band, cream field and thread in that order, each over the last. The cream field
// needs w above 12 + 2 * inset and h above 14 + 2 * inset. At 192 by 192 with an inset of 16 it
// measures 148 by 146, and its radius drops from 44 to 32.8 so that the corners follow the band's.
void FramePainter::Panel(cairo_t* cr, double w, double h, Color band, double radius, double inset) {
    draw::RoundedRect(cr, 8, 12, w - 16, h - 18, radius);
    draw::SoftShadow(cr, 0, 4, 6, 0.35);
    draw::RoundedRect(cr, 6, 4, w - 12, h - 14, radius);
    draw::FillVertical(cr, 4, h - 10, band.Shade(0.25), band.Shade(-0.15));
    UiStyle::Outline.Use(cr);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    draw::RoundedRect(cr, 6 + inset, 4 + inset, w - 12 - 2 * inset, h - 14 - 2 * inset, radius - inset * 0.7);
    draw::FillVertical(cr, 4 + inset, h - 10 - inset, UiStyle::Cream, UiStyle::CreamShade);
    band.Shade(-0.4).Use(cr);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // A light thread along the band.
    draw::RoundedRect(cr, 6 + inset / 2, 4 + inset / 2, w - 12 - inset, h - 14 - inset,
                      radius - inset * 0.35);
    UiStyle::White.WithAlpha(0.5).Use(cr);
    cairo_set_line_width(cr, 1.5);
    const double dashes[] = {6, 5};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_stroke(cr);
    // The dash pattern belongs to the context, not to the path, so it is switched off or later
    // strokes would come out dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
}

void FramePainter::Register(SpriteCatalog& catalog) {
    // The three frames share size, border and radius and differ in band colour and inset, so one
    // can replace another without a change of layout.
    catalog.Add({"DialogFrame", 192, 192, Border{64, 60, 64, 68},
                 [](cairo_t* cr, int w, int h) { Panel(cr, w, h, UiStyle::Orange, 44, 16); }});
    catalog.Add({"ResultFrameClear", 192, 192, Border{64, 60, 64, 68},
                 [](cairo_t* cr, int w, int h) { Panel(cr, w, h, UiStyle::Gold, 44, 18); }});
    catalog.Add({"ResultFrameFailed", 192, 192, Border{64, 60, 64, 68},
                 [](cairo_t* cr, int w, int h) { Panel(cr, w, h, UiStyle::Slate, 44, 18); }});
    // One flat colour over the whole surface, so the size can be ignored and stretching changes
    // nothing.
    catalog.Add({"BackFilter", 16, 16, Border{4, 4, 4, 4}, [](cairo_t* cr, int, int) {
                     cairo_set_source_rgba(cr, 0.05, 0.03, 0.08, 0.62);
                     cairo_paint(cr);
                 }});
    catalog.Add({"HeaderBar", 120, 120, Border{8, 40, 8, 40}, HeaderBar});
    catalog.Add({"CounterPill", 180, 56, Border{28, 26, 28, 26}, Pill});
    catalog.Add({"StageNodeFrame", 240, 120, Border{40, 40, 40, 44}, [](cairo_t* cr, int w, int h) {
                     Card(cr, w, h, UiStyle::Cream, UiStyle::CreamShade, UiStyle::Outline.WithAlpha(0.8));
                 }});
    catalog.Add({"StageNodeCover", 240, 120, Border{40, 40, 40, 44}, [](cairo_t* cr, int w, int h) {
                     // The same rectangle and radius as the body in Card, at the same sprite size
                     // as StageNodeFrame, so the cover lies exactly on the card.
                     draw::RoundedRect(cr, 3, 2, w - 6, h - 8, 24);
                     Color::Hex(0x2a2a36, 0.55).Use(cr);
                     cairo_fill(cr);
                 }});
    catalog.Add({"PanelInset", 96, 96, Border{28, 28, 28, 28}, [](cairo_t* cr, int w, int h) {
                     draw::RoundedRect(cr, 2, 2, w - 4, h - 4, 22);
                     // The darker colour is at the top here, the reverse of the cards, which makes
                     // the field look sunken.
                     draw::FillVertical(cr, 2, h - 2, UiStyle::CreamShade.Shade(-0.06), UiStyle::Cream);
                     UiStyle::Outline.WithAlpha(0.35).Use(cr);
                     cairo_set_line_width(cr, 2.5);
                     cairo_stroke(cr);
                 }});
    // The waiting card: dark and see-through, so the screen behind stays in sight, with a cream rim.
    catalog.Add({"LoadingCard", 128, 128, Border{40, 40, 40, 40}, [](cairo_t* cr, int w, int h) {
                     draw::RoundedRect(cr, 3, 3, w - 6, h - 6, 34);
                     draw::FillVertical(cr, 3, h - 3, UiStyle::Outline.Shade(-0.45).WithAlpha(1.0),
                                        UiStyle::Outline.Shade(-0.6).WithAlpha(1.0));
                     UiStyle::Cream.WithAlpha(0.85).Use(cr);
                     cairo_set_line_width(cr, 4);
                     cairo_stroke(cr);
                 }});
    // The keyboard's focus: a gold band with a dark rim and a light thread, open in the middle.
    catalog.Add({"FocusRing", 96, 96, Border{28, 28, 28, 28}, [](cairo_t* cr, int w, int h) {
                     // Three strokes of falling width, 10, 6 and 1.5, run along one centre line,
                     // so the dark colour is left showing 2 on each side of the gold. The outline
                     // is laid again before each stroke because cairo_stroke clears it. The inset
                     // of 5 is half the widest stroke, which therefore just touches the sprite's
                     // edge.
                     draw::RoundedRect(cr, 5, 5, w - 10, h - 10, 22);
                     UiStyle::Outline.Shade(-0.3).Use(cr);
                     cairo_set_line_width(cr, 10);
                     cairo_stroke(cr);
                     draw::RoundedRect(cr, 5, 5, w - 10, h - 10, 22);
                     UiStyle::Gold.Use(cr);
                     cairo_set_line_width(cr, 6);
                     cairo_stroke(cr);
                     draw::RoundedRect(cr, 5, 5, w - 10, h - 10, 22);
                     UiStyle::White.WithAlpha(0.8).Use(cr);
                     cairo_set_line_width(cr, 1.5);
                     cairo_stroke(cr);
                 }});
    catalog.Add({"LoginBonusDay", 120, 150, Border{32, 32, 32, 36}, [](cairo_t* cr, int w, int h) {
                     Card(cr, w, h, Color::Hex(0xfff3c9), Color::Hex(0xf6d98a), UiStyle::Orange.Shade(-0.35));
                 }});
}

}  // namespace artgen
