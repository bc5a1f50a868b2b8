/*
 * Registers four sprites of one size, whose paint functions run later. The face samples shrink the
 * real tile painter's output onto a jade body, and the table samples fill a rounded clip with the
 * real felt, so both follow changes to those painters.
 */
#include "ThemeSamplePainter.h"

#include "BackgroundPainter.h"
#include "Draw.h"
#include "TilePainter.h"
#include "TileStyle.h"

namespace artgen {

namespace {

// One tile of a face set on its jade body, filling the sprite.
void SampleTile(cairo_t* cr, int w, int h, const FontLibrary& fonts, TileLook look) {
    // At height 112 the scale is 104 / 172, about 0.605, which makes the face about 77 wide and
    // leaves the lowest 8 pixels for the jade body.
    const double scale = (h - 8.0) / TileStyle::Height;
    const double x = (w - TileStyle::Width * scale) / 2;
    draw::RoundedRect(cr, x - 1, 6, TileStyle::Width * scale + 2, h - 6.0, 8);
    TileStyle::Jade.Use(cr);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, x, 0);
    cairo_scale(cr, scale, scale);
    // The tile painter fills its whole rectangle, so this clip is what rounds the corners.
    draw::RoundedRect(cr, 0, 0, TileStyle::Width, TileStyle::Height, 12);
    cairo_clip(cr);
    TilePainter(fonts, look).Paint(cr, "P5");
    cairo_restore(cr);
}

// A rounded swatch of a table's cloth with its gold inlay.
void SampleTable(cairo_t* cr, int w, int h, const BackgroundPainter::Felt& felt) {
    cairo_save(cr);
    draw::RoundedRect(cr, 2, 2, w - 4, h - 4, 12);
    cairo_clip(cr);
    BackgroundPainter::FeltFill(cr, w, h, felt);
    // The clip must end before the white frame is stroked along the same outline, or the outer
    // half of that line would be cut off.
    cairo_restore(cr);
    draw::RoundedRect(cr, 9, 9, w - 18, h - 18, 8);
    Color::Hex(0xf1d48a, 0.6).Use(cr);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    draw::RoundedRect(cr, 2, 2, w - 4, h - 4, 12);
    Color::Hex(0xffffff, 0.9).Use(cr);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

}  // namespace

void ThemeSamplePainter::Register(SpriteCatalog& catalog, const FontLibrary& fonts) {
    // The fonts are captured by reference and must stay alive until the sprites have been painted.
    catalog.Add({"FaceSampleClassic", Width, Height, std::nullopt, [&fonts](cairo_t* cr, int w, int h) {
                     SampleTile(cr, w, h, fonts, {false, false});
                 }});
    catalog.Add({"FaceSampleContrast", Width, Height, std::nullopt, [&fonts](cairo_t* cr, int w, int h) {
                     SampleTile(cr, w, h, fonts, {true, false});
                 }});
    catalog.Add({"TableSampleGreen", Width, Height, std::nullopt,
                 [](cairo_t* cr, int w, int h) { SampleTable(cr, w, h, BackgroundPainter::GreenFelt); }});
    catalog.Add({"TableSampleNavy", Width, Height, std::nullopt,
                 [](cairo_t* cr, int w, int h) { SampleTable(cr, w, h, BackgroundPainter::NavyFelt); }});
}

}  // namespace artgen
