#pragma once

#include <cstdint>
#include <vector>

// RGBA pixels read back from the framebuffer (rows from the top), with lookups by position.
struct PixelProbe {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    struct Pixel {
        int r, g, b, a;
    };
    // (x, y) from the top-left.
    Pixel At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
    bool IsReddish(int x, int y) const {
        Pixel p = At(x, y);
        return p.r > 100 && p.r > 2 * p.g && p.r > 2 * p.b;
    }
    bool IsGreenish(int x, int y) const {
        Pixel p = At(x, y);
        return p.g > 100 && p.g > 2 * p.r && p.g > 2 * p.b;
    }
    bool IsBluish(int x, int y) const {
        Pixel p = At(x, y);
        return p.b > 100 && p.b > 2 * p.r && p.b > 2 * p.g;
    }
};
