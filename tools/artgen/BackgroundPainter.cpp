/*
 * Paints the full-screen backgrounds and the title logo with cairo, each picture built from back
 * to front. Register ties each picture to a name and size in the catalog, which gets a callback to
 * paint it. Both game boards share one painter and differ only in their felt colours. Many
 * positions are fixed pixels chosen for the registered sizes, so a change of size there means
 * checking the coordinates here.
 */
#include "BackgroundPainter.h"

#include <cmath>
#include <tuple>

#include "Draw.h"
#include "TilePainter.h"
#include "TileStyle.h"
#include "UiStyle.h"

namespace artgen {

namespace {

// A fixed scatter so the backgrounds come out the same on every run.
struct Scatter {
    unsigned state;
    // Returns a value from 0 up to but not including 1, taken from the top 24 bits of a 32-bit
    // state that wraps on overflow; the low bits of such a generator repeat quickly and are
    // dropped. From state 7 the first step gives 1025555898, which shifts down to 4006077 and
    // returns about 0.239.
    double Next() {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / double(1u << 24);
    }
};

// The four circles are filled as one path, so their overlaps are no more opaque than the rest. At
// s = 1 the cloud reaches from x - 30 to x + 98 and from y - 48 to y + 40.
void Cloud(cairo_t* cr, double x, double y, double s, double alpha) {
    for (auto [dx, dy, r] :
         {std::tuple{0.0, 0.0, 30.0}, {34.0, -12.0, 36.0}, {70.0, 0.0, 28.0}, {36.0, 10.0, 30.0}})
        draw::Circle(cr, x + dx * s, y + dy * s, r * s);
    UiStyle::White.WithAlpha(alpha).Use(cr);
    cairo_fill(cr);
}

void BambooStalk(cairo_t* cr, double x, double h, double width, Color color) {
    cairo_rectangle(cr, x, 0, width, h);
    color.Use(cr);
    cairo_fill(cr);
    // Joints come every 130 pixels and stick out 2 on each side; a stalk 1280 high has ten, from
    // 60 to 1230.
    for (double y = 60; y < h; y += 130) {
        cairo_rectangle(cr, x - 2, y, width + 4, 5);
        color.Shade(-0.25).Use(cr);
        cairo_fill(cr);
    }
}

// A face of the game drawn small and tilted, as decoration.
void FloatingTile(cairo_t* cr, const TilePainter& tiles, const char* face, double x, double y, double scale,
                  double angle, double alpha) {
    cairo_save(cr);
    // The tile turns about its top left corner, which lands on (x, y); a positive angle is
    // clockwise on screen.
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, scale, scale);
    // The tile is drawn into a group and then blended once, so a faded tile does not let its jade
    // body shine through its face. The clip set inside ends with the group.
    cairo_push_group(cr);
    draw::RoundedRect(cr, -2, 8, TileStyle::Width + 4, TileStyle::Height + 6, 16);
    TileStyle::Jade.Use(cr);
    cairo_fill(cr);
    draw::RoundedRect(cr, 0, 0, TileStyle::Width, TileStyle::Height, 14);
    cairo_clip(cr);
    tiles.Paint(cr, face);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

}  // namespace

void BackgroundPainter::Title(cairo_t* cr, double w, double h, const FontLibrary& fonts) {
    cairo_rectangle(cr, 0, 0, w, h);
    draw::FillVertical(cr, 0, h, Color::Hex(0x8fd8f0), Color::Hex(0xfff1cf));
    // Drops any path still held, so the sky's rectangle cannot become part of the first cloud's
    // fill.
    cairo_new_path(cr);
    // Both stops have the same colour and only the opacity falls, to nothing at a radius of 0.8 w.
    // Past it the last stop continues, so painting the whole canvas leaves the rest of the sky as
    // it was.
    cairo_pattern_t* sun = cairo_pattern_create_radial(w * 0.5, h * 0.38, 0, w * 0.5, h * 0.38, w * 0.8);
    cairo_pattern_add_color_stop_rgba(sun, 0, 1, 1, 0.9, 0.75);
    cairo_pattern_add_color_stop_rgba(sun, 1, 1, 1, 0.9, 0);
    cairo_set_source(cr, sun);
    cairo_paint(cr);
    cairo_pattern_destroy(sun);
    Cloud(cr, 60, 180, 1.4, 0.85);
    Cloud(cr, 470, 120, 1.1, 0.75);
    Cloud(cr, 520, 560, 0.9, 0.6);
    for (int i = 0; i < 4; ++i)
        BambooStalk(cr, 8 + i * 34, h, 20, Color::Hex(0x6cbf6a).WithAlpha(0.35 + 0.1 * i));
    for (int i = 0; i < 4; ++i)
        BambooStalk(cr, w - 30 - i * 36, h, 22, Color::Hex(0x5fb05e).WithAlpha(0.35 + 0.1 * i));
    // Rolling hills.
    const Color hills[] = {Color::Hex(0xa8dc8a), Color::Hex(0x7cc66a), Color::Hex(0x5aae52)};
    // Each hill is filled down to the bottom edge and covers part of the one behind, so the order
    // runs from the farthest to the nearest. At h = 1280 the left ends lie at about 947, 1037 and
    // 1126.
    for (int i = 0; i < 3; ++i) {
        double base = h * (0.74 + i * 0.07);
        cairo_move_to(cr, 0, base);
        cairo_curve_to(cr, w * 0.3, base - 90 + i * 20, w * 0.6, base + 40, w, base - 60);
        cairo_line_to(cr, w, h);
        cairo_line_to(cr, 0, h);
        cairo_close_path(cr);
        hills[i].Use(cr);
        cairo_fill(cr);
    }
    TilePainter tiles(fonts);
    FloatingTile(cr, tiles, "P1", 90, 620, 0.6, -0.3, 0.85);
    FloatingTile(cr, tiles, "Hatsu", 560, 700, 0.6, 0.25, 0.85);
    FloatingTile(cr, tiles, "S1", 70, 880, 0.5, 0.2, 0.8);
    FloatingTile(cr, tiles, "Ton", 600, 930, 0.5, -0.2, 0.8);
}

void BackgroundPainter::StageSelect(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    draw::FillVertical(cr, 0, h, Color::Hex(0xffe3b0), Color::Hex(0xffc6a0));
    cairo_new_path(cr);
    // Faint coins and petals scattered over the paper.
    Scatter scatter{7};
    for (int i = 0; i < 46; ++i) {
        // Each coin takes three numbers in the order x, y, r; another call in between would shift
        // every later coin. The radius runs from 10 to just under 36.
        double x = scatter.Next() * w, y = scatter.Next() * h, r = 10 + scatter.Next() * 26;
        draw::Circle(cr, x, y, r);
        UiStyle::White.WithAlpha(0.22).Use(cr);
        cairo_set_line_width(cr, r * 0.25);
        cairo_stroke(cr);
        draw::Circle(cr, x, y, r * 0.35);
        UiStyle::White.WithAlpha(0.18).Use(cr);
        cairo_fill(cr);
    }
    // Eight waves share one path and one stroke; at h = 1280 they start at y = 80, 240 and so on
    // to 1200.
    for (int i = 0; i < 8; ++i) {
        double y = (i + 0.5) * h / 8;
        cairo_move_to(cr, 0, y);
        cairo_curve_to(cr, w * 0.3, y - 30, w * 0.7, y + 30, w, y);
    }
    Color::Hex(0xffffff, 0.15).Use(cr);
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    Cloud(cr, 40, 90, 1.2, 0.6);
    Cloud(cr, 500, 1180, 1.3, 0.6);
}

void BackgroundPainter::FeltFill(cairo_t* cr, double w, double h, const Felt& felt) {
    cairo_rectangle(cr, 0, 0, w, h);
    // At 720 x 1280 the gradient ends at radius 960, but the farthest corner is only about 757
    // from the centre. The corners thus get a colour about 0.78 along, a little past the middle
    // stop, and the pure edge colour does not appear.
    cairo_pattern_t* cloth = cairo_pattern_create_radial(w / 2, h * 0.48, 40, w / 2, h * 0.48, h * 0.75);
    felt.centre.AddStop(cloth, 0);
    felt.middle.AddStop(cloth, 0.7);
    felt.edge.AddStop(cloth, 1);
    cairo_set_source(cr, cloth);
    cairo_fill(cr);
    cairo_pattern_destroy(cloth);
}

void BackgroundPainter::Game(cairo_t* cr, double w, double h, const Felt& felt) {
    FeltFill(cr, w, h, felt);
    // A fine woven lattice gives the cloth its texture.
    for (double x = 0; x < w; x += 16) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, h);
    }
    for (double y = 0; y < h; y += 16) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    // One stroke for the whole lattice keeps the crossings as faint as the lines. On whole
    // coordinates a 1 pixel line straddles two pixels, which softens it further.
    Color::Hex(0x000000, 0.05).Use(cr);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // A thin gold inlay around the playing area.
    draw::RoundedRect(cr, 24, 200, w - 48, h - 420, 36);
    Color::Hex(0xf1d48a, 0.35).Use(cr);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The second line runs 10 inside the first on all four sides; at 720 x 1280 the outer frame
    // spans y from 200 to 1060 and the inner from 210 to 1050.
    draw::RoundedRect(cr, 34, 210, w - 68, h - 440, 30);
    Color::Hex(0xf1d48a, 0.18).Use(cr);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void BackgroundPainter::Logo(cairo_t* cr, double w, double h, const FontLibrary& fonts) {
    const double cy = h * 0.56;
    double tw = 0, th = 0;
    draw::TextStyle style{fonts.Latin(), 92, UiStyle::White, 0, {}, 0};
    draw::TextSize(cr, "Boardwright", style, tw, th);
    // The name shrinks to leave 20 free on each side but is never enlarged: at w = 600, a measured
    // width of 700 gives 560 / 700 = 0.8 and a size of 73.6.
    double scale = std::fmin(1.0, (w - 40) / tw);
    style.size *= scale;
    // Thick brown outline, warm gradient fill, and a light sheen on top.
    draw::CenteredText(cr, "Boardwright", w / 2, cy + 6,
                       {style.face, style.size, UiStyle::Outline, 12, UiStyle::Outline});
    draw::CenteredText(cr, "Boardwright", w / 2, cy,
                       {style.face, style.size, UiStyle::White, 9, UiStyle::Outline});
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    // The letters are drawn into a group whose opacity then serves as the mask for the gradient;
    // their white does not show. The clip before it keeps the group to the logo's area. The popped
    // group belongs to the caller, so it is destroyed along with the gradient.
    cairo_push_group(cr);
    draw::CenteredText(cr, "Boardwright", w / 2, cy, {style.face, style.size, UiStyle::White});
    cairo_pattern_t* mask = cairo_pop_group(cr);
    // th was measured at the full size of 92, so it needs the same scale for the gradient to span
    // the letters as drawn.
    cairo_pattern_t* fill = draw::VerticalGradient(cy - th * scale / 2, cy + th * scale / 2,
                                                   Color::Hex(0xffe066), Color::Hex(0xf07f1a));
    cairo_set_source(cr, fill);
    cairo_mask(cr, mask);
    cairo_pattern_destroy(fill);
    cairo_pattern_destroy(mask);
    cairo_restore(cr);
    // Three little tiles above the name.
    TilePainter tiles(fonts);
    const char* faces[] = {"M1", "P5", "Chun"};
    // At w = 600 the tiles start at x = 200, 270 and 340; the outer two sit 8 lower and lean in
    // opposite directions.
    for (int i = 0; i < 3; ++i)
        FloatingTile(cr, tiles, faces[i], w / 2 - 100 + i * 70, 4 + (i == 1 ? 0 : 8), 0.36, (i - 1) * 0.18,
                     1);
}

// The title and logo callbacks hold fonts by reference and run when the catalog's sprites are
// painted, so the library must outlive that painting.
void BackgroundPainter::Register(SpriteCatalog& catalog, const FontLibrary& fonts) {
    catalog.Add({"BackgroundTitle", 720, 1280, std::nullopt,
                 [&fonts](cairo_t* cr, int w, int h) { Title(cr, w, h, fonts); }});
    catalog.Add({"BackgroundStageSelect", 720, 1280, std::nullopt,
                 [](cairo_t* cr, int w, int h) { StageSelect(cr, w, h); }});
    catalog.Add({"BackgroundGame", 720, 1280, std::nullopt,
                 [](cairo_t* cr, int w, int h) { Game(cr, w, h, GreenFelt); }});
    catalog.Add({"BackgroundGameNavy", 720, 1280, std::nullopt,
                 [](cairo_t* cr, int w, int h) { Game(cr, w, h, NavyFelt); }});
    catalog.Add({"TitleLogo", 600, 240, std::nullopt,
                 [&fonts](cairo_t* cr, int w, int h) { Logo(cr, w, h, fonts); }});
}

}  // namespace artgen
