/*
 * Defines a small colour value that can be built at compile time from floats or bytes. Components
 * are stored as given, without clamping.
 */
#pragma once

#include <cstdint>
#include <glm/vec4.hpp>

namespace eng {

// An RGBA colour with components in [0, 1], as materials, tints and the interface use it.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    // Dividing by a float keeps the fraction: byte 255 gives 1 and byte 51 gives 0.2.
    static constexpr Color FromBytes(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255) {
        return Color(red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f);
    }
    static constexpr Color White() { return Color(1, 1, 1, 1); }
    static constexpr Color Black() { return Color(0, 0, 0, 1); }
    static constexpr Color Clear() { return Color(0, 0, 0, 0); }

    glm::vec4 ToVec4() const { return glm::vec4(r, g, b, a); }
    // Tints component by component, alpha included: White() changes nothing, and two alphas of 0.5
    // give 0.25.
    constexpr Color operator*(const Color& o) const { return Color(r * o.r, g * o.g, b * o.b, a * o.a); }
    constexpr bool operator==(const Color&) const = default;
};

}  // namespace eng
