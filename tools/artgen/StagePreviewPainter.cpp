/*
 * Registers one square sprite per stage and paints it from the stage number alone, with no stored
 * state. The number picks the card colour and seeds a small generator, which decides where tiles
 * lie. Tiles are painted from the bottom layer up, so higher ones cover lower ones.
 */
#include "StagePreviewPainter.h"

#include <string>

#include "Draw.h"
#include "TileStyle.h"
#include "UiStyle.h"

namespace artgen {

namespace {

// A xorshift generator: the same seed gives the same sequence on every run. Zero would stay zero
// for ever, so the state must start nonzero.
struct Scatter {
    unsigned state;
    unsigned Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
};

// One card colour for every ten stages, cycling.
const Color themes[] = {Color::Hex(0x7cc8f0), Color::Hex(0xa6dc86), Color::Hex(0xf7c77a),
                        Color::Hex(0xf2a0b8), Color::Hex(0xb9a2ea), Color::Hex(0x86d8c8),
                        Color::Hex(0xf0a878), Color::Hex(0xd6d86a)};

// The jade body goes first, 16% of the height lower, so a strip of it shows below the ivory top.
void MiniTile(cairo_t* cr, double x, double y, double w, double h, double shade) {
    draw::RoundedRect(cr, x, y + h * 0.16, w, h, w * 0.18);
    TileStyle::Jade.Shade(-0.1).Use(cr);
    cairo_fill(cr);
    draw::RoundedRect(cr, x, y, w, h, w * 0.18);
    draw::FillVertical(cr, y, y + h, TileStyle::Ivory.Shade(-shade), TileStyle::IvoryShade.Shade(-shade));
    TileStyle::Rim.Shade(-0.3).Use(cr);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

}  // namespace

void StagePreviewPainter::Preview(cairo_t* cr, double size, int stage) {
    // Stages 1 to 10 give index 0, stage 11 gives 1, and stage 81 gives 8 % 8 = 0 again.
    Color theme = themes[((stage - 1) / 10) % 8];
    draw::RoundedRect(cr, 3, 3, size - 6, size - 6, 20);
    draw::FillVertical(cr, 3, size - 3, theme.Shade(0.35), theme.Shade(-0.1));
    theme.Shade(-0.45).Use(cr);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // A left-right symmetric heap on an 8 x 6 grid of half-tile steps, up to three layers.
    Scatter scatter{static_cast<unsigned>(stage) * 2654435761u | 1u};
    // The seed's lowest bit is forced to 1 so it is never zero; the first four numbers are dropped
    // to mix the bits.
    for (int i = 0; i < 4; ++i) scatter.Next();
    const int columns = 8, rows = 6;
    bool base[rows][columns / 2] = {};
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns / 2; ++c) base[r][c] = scatter.Next() % 100 < 62;
    const double tw = (size - 36) / columns, th = tw * 1.3;
    const double originX = 18, originY = (size - rows * th * 0.82) / 2 - 4;
    for (int layer = 0; layer < 3; ++layer) {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                // Mirrors the column: 0 and 7 both read base column 0, 3 and 4 both read 3.
                int half = c < columns / 2 ? c : columns - 1 - c;
                // Upper layers shrink and need a base tile below: layer 1 allows rows 1 to 4 and
                // columns 1 to 6, layer 2 rows 2 and 3 and columns 2 to 5. A number is drawn only
                // once the other tests pass, so reordering them changes the pictures.
                bool present =
                    base[r][half] && (layer == 0 || (r > layer - 1 && r < rows - layer && half >= layer &&
                                                     (scatter.Next() % 100) < 70));
                if (!present) continue;
                double x = originX + c * tw - layer * 2.5, y = originY + r * th * 0.82 - layer * 5;
                MiniTile(cr, x + 0.5, y, tw - 1, th * 0.8, 0.12 - layer * 0.06);
            }
    }
}

void StagePreviewPainter::Register(SpriteCatalog& catalog) {
    for (int stage = 1; stage <= StageCount; ++stage) {
        // The stage is captured by value because painting happens after this loop has moved on.
        SpriteSpec spec{"stage_" + std::to_string(stage), 160, 160, std::nullopt,
                        [stage](cairo_t* cr, int w, int) { Preview(cr, w, stage); }};
        spec.onSheetSmall = true;
        catalog.Add(std::move(spec));
    }
}

}  // namespace artgen
