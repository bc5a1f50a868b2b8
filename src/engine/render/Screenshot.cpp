/*
 * Turns framebuffer pixels into a PNG file: Save reads a rectangle, makes it opaque and passes it
 * to WritePng, which wraps the bytes in an SDL surface for SDL_image.
 */
#include "engine/render/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

namespace eng {

bool Screenshot::WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                          std::string* error) {
    // The cast widens the product before it can overflow int: 20000 by 30000 pixels need
    // 2,400,000,000 bytes.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        if (error) *error = "Nothing to write to " + path;
        return false;
    }
    // The surface borrows the vector's memory without copying, so rgba must outlive it; the row
    // pitch is width * 4, with no padding.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(rgba.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        if (error) *error = std::string("Could not prepare ") + path + ": " + SDL_GetError();
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok && error) *error = "Could not write " + path + ": " + IMG_GetError();
    return ok;
}

bool Screenshot::Save(GlDevice& device, const PixelRect& rect, const std::string& path, std::string* error) {
    std::vector<uint8_t> pixels = device.ReadPixels(rect);
    // The framebuffer's alpha is whatever blending left there; a screenshot is opaque.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return WritePng(path, rect.width, rect.height, pixels, error);
}

}  // namespace eng
