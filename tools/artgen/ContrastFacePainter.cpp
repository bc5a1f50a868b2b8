/*
 * Draws high-contrast tile faces in flat colours, without gradients or shadows of its own. Paint
 * matches the name against the suits, the winds, the dragons and then the extended tiles, and
 * returns false before drawing anything if none fits. Base fills the whole cell, so it has to be
 * drawn before Paint puts a face on it. Only the suit numerals and emblems change with large_.
 */
#include "ContrastFacePainter.h"

#include <string>

#include "Draw.h"
#include "ExtendedFacePainter.h"
#include "TileStyle.h"

namespace artgen {

namespace {

const Color ink = Color::Hex(0x000000);
const Color paper = Color::Hex(0xffffff);
const Color red = Color::Hex(0xd0001c);
const Color green = Color::Hex(0x00702a);
const Color blue = Color::Hex(0x0033c4);

// Both arrays share one index: the name matched in windNames selects the glyph at the same
// position.
const char* const windGlyphs[] = {"東", "南", "西", "北"};
const char* const windNames[] = {"Ton", "Nan", "Sha", "Pei"};

}  // namespace

bool ContrastFacePainter::Paint(cairo_t* cr, const std::string& face) const {
    if (face.size() == 2 && (face[0] == 'M' || face[0] == 'P' || face[0] == 'S') && face[1] >= '1' &&
        face[1] <= '9') {
        Suit(cr, face[0], face[1] - '0');
        return true;
    }
    for (int i = 0; i < 4; ++i)
        if (face == windNames[i]) {
            BigGlyph(cr, windGlyphs[i], 104, 0x000000);
            return true;
        }
    if (face == "Haku") {
        WhiteDragon(cr);
        return true;
    }
    if (face == "Hatsu") {
        BigGlyph(cr, "發", 104, 0x00702a);
        return true;
    }
    if (face == "Chun") {
        BigGlyph(cr, "中", 112, 0xd0001c);
        return true;
    }
    if (face.size() >= 2 && face[0] == 'E') {
        int number = 0;
        // Reads the digits after the E as a decimal number: E12 gives 1, then 1 * 10 + 2 = 12. E17
        // is out of range and E1x has a non-digit, so both are refused.
        for (size_t i = 1; i < face.size(); ++i) {
            if (face[i] < '0' || face[i] > '9') return false;
            number = number * 10 + (face[i] - '0');
        }
        if (number < 1 || number > 16) return false;
        Extended(cr, number);
        return true;
    }
    return false;
}

void ContrastFacePainter::Base(cairo_t* cr) {
    const double w = TileStyle::Width, h = TileStyle::Height;
    // Opaque to the cell's edge; a black rim, then the flat white face.
    cairo_rectangle(cr, 0, 0, w, h);
    ink.Use(cr);
    cairo_fill(cr);
    draw::RoundedRect(cr, 4, 4, w - 8, h - 8, 11);
    paper.Use(cr);
    cairo_fill(cr);
}

void ContrastFacePainter::Suit(cairo_t* cr, char suit, int number) const {
    const Color inkOf = suit == 'M' ? ink : (suit == 'P' ? blue : green);
    // The numeral is the largest thing on the face; the emblem below names the suit by its shape.
    const double numeralY = large_ ? 59 : 58, numeralSize = large_ ? 100 : 84, emblemY = large_ ? 136 : 130;
    // The large setting moves the emblem down by 6 as the numeral grows from 84 to 100; the coin
    // then spans y = 111 to 161 and not 105 to 155.
    draw::CenteredText(cr, std::to_string(number), TileStyle::CenterX, numeralY,
                       {fonts_.Latin(), numeralSize, inkOf, 0, {}, number == 1 ? 5.0 : 2.0});
    if (suit == 'M')
        draw::CenteredText(cr, "萬", TileStyle::CenterX, emblemY, {fonts_.Kanji(), 56, red, 0, {}, 2.4});
    else if (suit == 'P')
        Coin(cr, TileStyle::CenterX, emblemY, 25);
    else
        Stalks(cr, TileStyle::CenterX, emblemY, 48);
}

void ContrastFacePainter::Coin(cairo_t* cr, double cx, double cy, double radius) {
    // A solid disc with a white ring and a black rim: a coin that reads at any size.
    draw::Circle(cr, cx, cy, radius);
    blue.Use(cr);
    // Keeps the disc's path so that the rim can be stroked along it.
    cairo_fill_preserve(cr);
    ink.Use(cr);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // With radius 25 the ring is a 5 wide stroke at 14.5, covering 12 to 17, so blue shows on both
    // sides of it. The centre dot reuses the white source.
    draw::Circle(cr, cx, cy, radius * 0.58);
    paper.Use(cr);
    cairo_set_line_width(cr, radius * 0.2);
    cairo_stroke(cr);
    draw::Circle(cr, cx, cy, radius * 0.2);
    cairo_fill(cr);
}

void ContrastFacePainter::Stalks(cairo_t* cr, double cx, double cy, double height) {
    // Three upright stalks with black rims and a white node each.
    for (int i = -1; i <= 1; ++i) {
        // Stalks 12 wide at a spacing of 18 leave a gap of 6, or 3.5 once the black rims are
        // drawn.
        const double x = cx + i * 18;
        draw::RoundedRect(cr, x - 6, cy - height / 2, 12, height, 5);
        green.Use(cr);
        cairo_fill_preserve(cr);
        ink.Use(cr);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        cairo_rectangle(cr, x - 6, cy - 2, 12, 4);
        paper.Use(cr);
        cairo_fill(cr);
    }
}

void ContrastFacePainter::BigGlyph(cairo_t* cr, const char* glyph, double size, unsigned rgb) const {
    draw::CenteredText(cr, glyph, TileStyle::CenterX, TileStyle::CenterY,
                       {fonts_.Kanji(), size, Color::Hex(rgb), 0, {}, 3.2});
}

void ContrastFacePainter::WhiteDragon(cairo_t* cr) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    draw::RoundedRect(cr, 20, 26, 88, 120, 8);
    blue.Use(cr);
    cairo_set_line_width(cr, 11);
    cairo_stroke(cr);
    // The inner frame is still blue. The outer stroke reaches in to x = 25.5 and this one starts
    // at 35.5, leaving a white band 10 wide.
    draw::RoundedRect(cr, 38, 44, 52, 84, 4);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

void ContrastFacePainter::Extended(cairo_t* cr, int number) {
    draw::RoundedRect(cr, 12, 14, 104, 144, 10);
    ink.Use(cr);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_save(cr);
    // Moving the origin to the tile's centre before scaling makes the picture grow evenly to all
    // sides; the frame above keeps its size.
    cairo_translate(cr, TileStyle::CenterX, TileStyle::CenterY);
    cairo_scale(cr, 1.12, 1.12);
    ExtendedFacePainter::Picture(cr, number);
    cairo_restore(cr);
}

}  // namespace artgen
