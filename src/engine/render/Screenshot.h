#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/GlDevice.h"

namespace eng {

// Saving what is on the framebuffer: the current frame as a PNG file.
class Screenshot {
  public:
    // Reads `rect` of the bound framebuffer and writes it as PNG to `path` (parent folders must
    // exist). Returns false with a message naming the file on failure.
    static bool Save(GlDevice& device, const PixelRect& rect, const std::string& path,
                     std::string* error = nullptr);
    // Writes RGBA rows (from the top) as PNG.
    static bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                         std::string* error = nullptr);
};

}  // namespace eng
