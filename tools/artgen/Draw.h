#pragma once

#include <cairo.h>

#include <string>

#include "Color.h"

// Small drawing helpers shared by every painter.
namespace artgen::draw {

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void Circle(cairo_t* cr, double cx, double cy, double radius);
// A five-pointed star path; `inner` is the ratio of the inner to the outer radius.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner = 0.45);
// A heart path filling roughly a w x h box centred on (cx, cy).
void HeartPath(cairo_t* cr, double cx, double cy, double w, double h);
// A cut-gem outline: flat crown on top, point at the bottom.
void DiamondPath(cairo_t* cr, double cx, double cy, double w, double h);

// Vertical linear gradient between two colours over [y0, y1].
cairo_pattern_t* VerticalGradient(double y0, double y1, Color top, Color bottom);
// Fills the current path with a vertical gradient and keeps the path.
void FillVertical(cairo_t* cr, double y0, double y1, Color top, Color bottom);
// A soft radial highlight used to give round shapes some volume.
void Gloss(cairo_t* cr, double cx, double cy, double radius, double strength = 0.55);
// Fills the current path blurred by a few offset passes: a cheap soft shadow. Clears the path.
void SoftShadow(cairo_t* cr, double dx, double dy, double spread, double alpha);

struct TextStyle {
    cairo_font_face_t* face = nullptr;
    double size = 20;
    Color fill = Color::Hex(0x000000);
    double outline = 0;  // stroke width around the glyphs (0 = none)
    Color outlineColor = Color::Hex(0xffffff);
    double weight = 0;  // extra stroke in the fill colour, makes thin glyphs bolder
};

// Draws UTF-8 text with its ink box centred on (cx, cy).
void CenteredText(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& style);
// Ink width and height of the text at the style's size.
void TextSize(cairo_t* cr, const std::string& text, const TextStyle& style, double& w, double& h);

}  // namespace artgen::draw
