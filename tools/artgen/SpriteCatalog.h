#pragma once

#include <cairo.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace artgen {

// One UI sprite to draw: its name, its pixel size, its 9-slice insets if it stretches, and how to paint it.
struct SpriteSpec {
    std::string name;
    int width = 0;
    int height = 0;
    std::optional<std::array<int, 4>> border;  // left, top, right, bottom
    std::function<void(cairo_t*, int width, int height)> paint;
    bool onSheetSmall = false;  // shown at half size on the art sheet (the long series of stage pictures)
};

// The ordered list of every UI sprite; names are unique.
class SpriteCatalog {
  public:
    // Throws std::logic_error on a repeated name.
    void Add(SpriteSpec spec);
    const std::vector<SpriteSpec>& Sprites() const { return sprites_; }

  private:
    std::vector<SpriteSpec> sprites_;
};

}  // namespace artgen
