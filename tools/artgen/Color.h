#pragma once

#include <cairo.h>

#include <cstdint>

namespace artgen {

// One straight-alpha colour, given as 0xRRGGBB plus an opacity.
struct Color {
    double r = 0, g = 0, b = 0, a = 1;

    static constexpr Color Hex(std::uint32_t rgb, double alpha = 1.0) {
        return Color{((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
    }
    constexpr Color WithAlpha(double alpha) const { return Color{r, g, b, alpha}; }
    // Mixes towards white (amount > 0) or black (amount < 0).
    constexpr Color Shade(double amount) const {
        auto mix = [amount](double c) { return amount >= 0 ? c + (1 - c) * amount : c * (1 + amount); };
        return Color{mix(r), mix(g), mix(b), a};
    }
    void Use(cairo_t* cr) const { cairo_set_source_rgba(cr, r, g, b, a); }
    void AddStop(cairo_pattern_t* pattern, double offset) const {
        cairo_pattern_add_color_stop_rgba(pattern, offset, r, g, b, a);
    }
};

}  // namespace artgen
