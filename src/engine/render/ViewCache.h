#pragma once

#include "engine/render/GlDevice.h"

namespace eng {

// A copy of a drawn 3D view's colour in an offscreen framebuffer: a frame in which nothing in the
// view changed copies it back instead of drawing the view again. Depth is not kept (copying it is
// slow on a software rasteriser, and the interface drawn over the view does not test depth).
class ViewCache {
  public:
    ViewCache(int width, int height);
    ~ViewCache();
    ViewCache(const ViewCache&) = delete;
    ViewCache& operator=(const ViewCache&) = delete;

    bool IsComplete() const { return complete_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Copies `area` of `framebuffer` in. False when the driver refused; the copy is then unusable.
    bool Store(unsigned framebuffer, const PixelRect& area);
    // Copies the stored view back into `area` of `framebuffer`.
    void Restore(unsigned framebuffer, const PixelRect& area);

  private:
    int width_;
    int height_;
    unsigned framebuffer_ = 0;
    unsigned color_ = 0;
    bool complete_ = false;
};

}  // namespace eng
