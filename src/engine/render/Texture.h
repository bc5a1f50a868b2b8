#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Surface;

namespace eng {

struct TextureOptions {
    bool mipmaps = false;
    bool smooth = true;
};

// An RGBA image on the GPU. Rows are uploaded from the top, so texture coordinate (0, 0) is the
// image's top-left corner.
class Texture {
  public:
    // Returns null and fills `error` (naming the file) when the image cannot be read.
    static std::unique_ptr<Texture> FromFile(const std::string& path, const TextureOptions& options = {},
                                             std::string* error = nullptr);
    // `rgba` holds width * height * 4 bytes, rows from the top.
    static std::unique_ptr<Texture> FromPixels(int width, int height, const uint8_t* rgba,
                                               const TextureOptions& options = {});
    static std::unique_ptr<Texture> FromSurface(SDL_Surface* surface, const TextureOptions& options = {});
    // A width x height texture filled with one colour (0xRRGGBBAA).
    static std::unique_ptr<Texture> Solid(uint32_t rgba, int width = 1, int height = 1);

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    unsigned Id() const { return id_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    const TextureOptions& Options() const { return options_; }
    // Unique for the life of the program, unlike the OpenGL name, which a later texture may reuse.
    unsigned long Serial() const { return serial_; }

  private:
    Texture(unsigned id, int width, int height, const TextureOptions& options);
    unsigned id_ = 0;
    int width_ = 0;
    int height_ = 0;
    TextureOptions options_;
    unsigned long serial_ = 0;
};

}  // namespace eng
