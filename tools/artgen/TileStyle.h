/*
 * Holds the face size and palette as compile-time constants, so the face painter, the atlas and
 * the sample pictures agree on them without passing them around.
 */
#pragma once

#include "Color.h"

namespace artgen {

// Size and inks shared by every tile face.
struct TileStyle {
    static constexpr int Width = 128;
    static constexpr int Height = 172;
    // Dividing by 2.0 keeps the centre a double, so an odd size would not lose its half pixel.
    static constexpr double CenterX = Width / 2.0;
    static constexpr double CenterY = Height / 2.0;

    static constexpr Color Ivory = Color::Hex(0xfffbf0);
    static constexpr Color IvoryShade = Color::Hex(0xf0e6cf);
    static constexpr Color Rim = Color::Hex(0xcfc1a0);
    static constexpr Color Ink = Color::Hex(0x17244a);
    static constexpr Color Red = Color::Hex(0xc0262d);
    static constexpr Color Green = Color::Hex(0x1b7f47);
    static constexpr Color Blue = Color::Hex(0x2156a8);
    static constexpr Color Gold = Color::Hex(0xc89b2c);
    static constexpr Color Jade = Color::Hex(0x17805a);
};

}  // namespace artgen
