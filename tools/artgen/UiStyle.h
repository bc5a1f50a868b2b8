/*
 * Holds the interface's colours as compile-time constants, each built from a red-green-blue hex
 * literal, so that painters share one palette and derive lighter, darker or see-through variants
 * from it with Shade and WithAlpha.
 */
#pragma once

#include "Color.h"

namespace artgen {

// Inks of the game's interface: warm cream panels with brown outlines and candy-coloured buttons.
struct UiStyle {
    static constexpr Color Outline = Color::Hex(0x6b3f1f);
    static constexpr Color Cream = Color::Hex(0xfff6e0);
    static constexpr Color CreamShade = Color::Hex(0xf5e2bc);
    static constexpr Color Orange = Color::Hex(0xf59a23);
    static constexpr Color Green = Color::Hex(0x58b947);
    static constexpr Color Blue = Color::Hex(0x3f9be0);
    static constexpr Color Pink = Color::Hex(0xef6f9c);
    static constexpr Color Grey = Color::Hex(0xa6a6ad);
    static constexpr Color Gold = Color::Hex(0xf6c232);
    static constexpr Color Red = Color::Hex(0xe0473c);
    static constexpr Color Purple = Color::Hex(0x8a5cd0);
    static constexpr Color Slate = Color::Hex(0x5a6f8c);
    static constexpr Color White = Color::Hex(0xffffff);
};

}  // namespace artgen
