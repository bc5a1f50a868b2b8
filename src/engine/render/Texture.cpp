/*
 * Creates GL textures from raw pixels, SDL surfaces, image files or a single colour. The other
 * routes all end in FromPixels, which uploads the data and hands the new id to a Texture that
 * deletes it when destroyed. Failures come back as null, and a GL context must be current for
 * creation and destruction.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include <vector>

namespace eng {

std::unique_ptr<Texture> Texture::FromPixels(int width, int height, const uint8_t* rgba,
                                             const TextureOptions& options) {
    if (width <= 0 || height <= 0 || !rgba) return nullptr;
    unsigned id = 0;
    glGenTextures(1, &id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, id);
    // The rows are tightly packed. A larger alignment left by other code could misread them: at 8,
    // the 12-byte rows of a 3-pixel-wide image would be taken as 16 bytes apart.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    GLint magnify = options.smooth ? GL_LINEAR : GL_NEAREST;
    // Without mipmaps the minifying filter must not be a mipmap one, or GL treats the texture as
    // incomplete.
    GLint minify = magnify;
    if (options.mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        minify = options.smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return std::unique_ptr<Texture>(new Texture(id, width, height, options));
}

Texture::Texture(unsigned id, int width, int height, const TextureOptions& options)
    : id_(id), width_(width), height_(height), options_(options) {
    static unsigned long serials = 0;
    // Serials start at 1 and are not reused when a texture is deleted, unlike GL ids, so caches
    // such as SpriteAtlas can use them as keys.
    serial_ = ++serials;
}

// The caller keeps ownership of `surface`; only the converted copy is freed here.
std::unique_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, const TextureOptions& options) {
    if (!surface) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!rgba) return nullptr;
    // ABGR8888 is R, G, B, A in memory order on little-endian machines; copy rows to drop padding.
    std::vector<uint8_t> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int row = 0; row < rgba->h; ++row) {
        // Rows are `pitch` bytes apart in the surface, which may be more than the 4 bytes per
        // pixel copied from each.
        const auto* source = static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch;
        std::copy(source, source + rgba->w * 4, pixels.begin() + static_cast<size_t>(row) * rgba->w * 4);
    }
    SDL_UnlockSurface(rgba);
    auto texture = FromPixels(rgba->w, rgba->h, pixels.data(), options);
    SDL_FreeSurface(rgba);
    return texture;
}

// `error` is optional and is written only on failure.
std::unique_ptr<Texture> Texture::FromFile(const std::string& path, const TextureOptions& options,
                                           std::string* error) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        if (error) *error = "Could not read image " + path + ": " + IMG_GetError();
        return nullptr;
    }
    auto texture = FromSurface(surface, options);
    SDL_FreeSurface(surface);
    if (!texture && error) *error = "Could not convert image " + path;
    return texture;
}

std::unique_ptr<Texture> Texture::Solid(uint32_t rgba, int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        // The colour is packed as 0xRRGGBBAA: 0xFF8000FF becomes the bytes 255, 128, 0, 255.
        // Shifting gives this order on any byte order of the machine.
        pixels[i] = static_cast<uint8_t>(rgba >> 24);
        pixels[i + 1] = static_cast<uint8_t>(rgba >> 16);
        pixels[i + 2] = static_cast<uint8_t>(rgba >> 8);
        pixels[i + 3] = static_cast<uint8_t>(rgba);
    }
    return FromPixels(width, height, pixels.data());
}

Texture::~Texture() {
    if (id_) glDeleteTextures(1, &id_);
}

}  // namespace eng
