/*
 * Turns strings into white textures through SDL_ttf and keeps them under a key made of everything
 * that affects the pixels. Get returns the stored entry or rasterises a new one, and stamps it
 * with the current frame; NextFrame advances that frame count and uses the stamps to drop stale
 * entries.
 */
#include "engine/render/TextCache.h"

#include <SDL_ttf.h>

#include "engine/render/LineBreaker.h"

namespace eng {

namespace {

int WrappedAlign(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::UpperCenter:
        case TextAlignment::MiddleCenter:
        case TextAlignment::LowerCenter:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlignment::UpperRight:
        case TextAlignment::MiddleRight:
        case TextAlignment::LowerRight:
            return TTF_WRAPPED_ALIGN_RIGHT;
        default:
            return TTF_WRAPPED_ALIGN_LEFT;
    }
}

RasterText Rasterise(TTF_Font* face, const std::string& text, int wrapWidth, TextAlignment alignment,
                     bool bold) {
    RasterText raster;
    if (!face || text.empty()) return raster;
    // The style stays set on the face, so it is set for every text, and before measuring because
    // bold changes the widths.
    TTF_SetFontStyle(face, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = nullptr;
    if (wrapWidth > 0 || text.find('\n') != std::string::npos) {
        // Lines are broken by our own rules; SDL_ttf only stacks them.
        const std::string lines =
            wrapWidth > 0 ? LineBreaker::Wrap(text, wrapWidth,
                                              [face](std::string_view line) {
                                                  // TTF_SizeUTF8 needs a terminated string, which a
                                                  // view does not promise, hence the copy. A line that
                                                  // cannot be measured counts as width 0.
                                                  int width = 0, height = 0;
                                                  return TTF_SizeUTF8(face, std::string(line).c_str(), &width,
                                                                      &height) == 0
                                                             ? width
                                                             : 0;
                                              })
                          : text;
        TTF_SetFontWrappedAlign(face, WrappedAlign(alignment));
        // A wrap length of 0 makes SDL_ttf break at newlines only.
        surface = TTF_RenderUTF8_Blended_Wrapped(face, lines.c_str(), white, 0);
    } else {
        surface = TTF_RenderUTF8_Blended(face, text.c_str(), white);
    }
    // A failed text is cached like an empty one, without a texture, and is not tried again while
    // its entry lives.
    if (!surface) return raster;
    raster.width = surface->w;
    raster.height = surface->h;
    raster.texture = Texture::FromSurface(surface);
    SDL_FreeSurface(surface);
    return raster;
}

}  // namespace

const RasterText& TextCache::Get(Font& font, std::string_view utf8, int pixelSize, int wrapWidth,
                                 TextAlignment alignment, bool bold) {
    // The text comes last, so a '|' inside it cannot be confused with a separator: font 3 at size
    // 24, unwrapped, upper left and not bold gives "3|24|0|0|n|Play".
    std::string key = std::to_string(font.Id()) + '|' + std::to_string(pixelSize) + '|' +
                      std::to_string(wrapWidth) + '|' + std::to_string(static_cast<int>(alignment)) +
                      (bold ? "|b|" : "|n|");
    key.append(utf8);
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        ++rasterisations_;
        found = entries_
                    .emplace(std::move(key),
                             Rasterise(font.AtSize(pixelSize), std::string(utf8), wrapWidth, alignment, bold))
                    .first;
    }
    // The returned reference survives later insertions, but not the removal of its entry by
    // NextFrame or Clear.
    found->second.lastUsedFrame = frame_;
    return found->second;
}

void TextCache::NextFrame() {
    ++frame_;
    // Sweeping every 60th frame means entries can outlive KeepFrames: one last used in frame 60 is
    // exactly 300 old in frame 360, stays, and goes in frame 420.
    if (frame_ % 60 != 0) return;
    std::erase_if(entries_,
                  [this](const auto& entry) { return frame_ - entry.second.lastUsedFrame > KeepFrames; });
}

}  // namespace eng
