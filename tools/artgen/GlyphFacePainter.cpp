/*
 * Paints the tile faces that are written signs, plus the framed blank dragon. Paint takes a face
 * name, sends it to the matching routine and returns false for names it does not know. Corner is a
 * separate call for the wind letters, so the caller decides whether and how large to draw them.
 * The FontLibrary is kept by reference and must outlive the painter.
 */
#include "GlyphFacePainter.h"

#include "Draw.h"
#include "TileStyle.h"

namespace artgen {

namespace {

const char* const numerals[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};

}  // namespace

bool GlyphFacePainter::Paint(cairo_t* cr, const std::string& face) const {
    // The length test comes first, so both characters exist when they are read. The digit range
    // also guards the table lookup in Character: "M5" passes 5, which reads numerals[4].
    if (face.size() == 2 && face[0] == 'M' && face[1] >= '1' && face[1] <= '9') {
        Character(cr, face[1] - '0');
        return true;
    }
    if (face == "Ton")
        Wind(cr, "東");
    else if (face == "Nan")
        Wind(cr, "南");
    else if (face == "Sha")
        Wind(cr, "西");
    else if (face == "Pei")
        Wind(cr, "北");
    else if (face == "Haku")
        WhiteDragon(cr);
    else if (face == "Hatsu")
        draw::CenteredText(cr, "發", TileStyle::CenterX, TileStyle::CenterY,
                           {fonts_.Kanji(), 92, TileStyle::Green, 0, {}, 2.2});
    else if (face == "Chun")
        draw::CenteredText(cr, "中", TileStyle::CenterX, TileStyle::CenterY,
                           {fonts_.Kanji(), 100, TileStyle::Red, 0, {}, 2.6});
    else
        return false;
    return true;
}

// The number must be from 1 to 9, as Paint ensures. The numeral is centred at y = 50 and the suit
// sign at y = 118, so they share the tile one above the other.
void GlyphFacePainter::Character(cairo_t* cr, int number) const {
    // "一" is a single flat stroke: give it the same visual weight as the taller numerals.
    double numeralSize = number == 1 ? 70 : 58;
    draw::CenteredText(cr, numerals[number - 1], TileStyle::CenterX, 50,
                       {fonts_.Kanji(), numeralSize, TileStyle::Ink, 0, {}, number == 1 ? 4.0 : 2.4});
    draw::CenteredText(cr, "萬", TileStyle::CenterX, 118, {fonts_.Kanji(), 66, TileStyle::Red, 0, {}, 1.6});
}

// The sign sits 6 below the tile's centre, which leaves more room above for the letter that Corner
// draws.
void GlyphFacePainter::Wind(cairo_t* cr, const char* glyph) const {
    draw::CenteredText(cr, glyph, TileStyle::CenterX, TileStyle::CenterY + 6,
                       {fonts_.Kanji(), 90, TileStyle::Ink, 0, {}, 2.4});
}

bool GlyphFacePainter::Corner(cairo_t* cr, const std::string& face, double size) const {
    const char* index = face == "Ton"   ? "E"
                        : face == "Nan" ? "S"
                        : face == "Sha" ? "W"
                        : face == "Pei" ? "N"
                                        : nullptr;
    // Other faces return before any drawing, so the call can be made for a face of any kind.
    if (!index) return false;
    // A small corner letter helps players who do not read the kanji.
    draw::CenteredText(cr, index, 23, 24, {fonts_.Latin(), size, TileStyle::Red});
    return true;
}

// The inner frame is 11 inside the outer one on each side: 24 + 11 = 35 and 80 - 22 = 58. The
// second stroke sets no colour because the blue source remains in force after the first.
void GlyphFacePainter::WhiteDragon(cairo_t* cr) const {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    draw::RoundedRect(cr, 24, 32, 80, 108, 8);
    TileStyle::Blue.Use(cr);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    draw::RoundedRect(cr, 35, 43, 58, 86, 4);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

}  // namespace artgen
