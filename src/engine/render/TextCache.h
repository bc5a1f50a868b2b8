#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Font.h"
#include "engine/render/Texture.h"

namespace eng {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A piece of text rasterised in white at one pixel size; tinted when drawn.
struct RasterText {
    std::unique_ptr<Texture> texture;  // null for empty text
    int width = 0;
    int height = 0;
    long lastUsedFrame = 0;
};

// Rasterised texts kept between frames, so a label that does not change is drawn from its texture
// instead of being rendered by SDL_ttf again. Entries unused for a while are dropped.
class TextCache {
  public:
    // `wrapWidth` in pixels, 0 for no wrapping (line breaks in the text still apply).
    const RasterText& Get(Font& font, std::string_view utf8, int pixelSize, int wrapWidth,
                          TextAlignment alignment, bool bold);
    void NextFrame();
    size_t Size() const { return entries_.size(); }
    long Rasterisations() const { return rasterisations_; }
    void Clear() { entries_.clear(); }

    static constexpr long KeepFrames = 300;

  private:
    std::unordered_map<std::string, RasterText> entries_;
    long frame_ = 0;
    long rasterisations_ = 0;
};

}  // namespace eng
