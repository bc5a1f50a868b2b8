#pragma once

#include <cairo.h>

#include <string>

namespace artgen {

// An ARGB image surface with its drawing context, released together.
class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* Cr() const { return cr_; }
    cairo_surface_t* Surface() const { return surface_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Writes a straight-alpha RGBA PNG; throws std::runtime_error naming the path on failure.
    void SavePng(const std::string& path) const;

  private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

}  // namespace artgen
