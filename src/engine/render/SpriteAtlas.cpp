/*
 * Packs small textures into one large texture and remembers where each went. Place is the way in:
 * it returns a known position, or allocates a spot on a shelf, copies the pixels with framebuffer
 * blits and records the rectangle. Space is not freed singly; once an allocation fails, new
 * textures are declined until NextFrame or Clear empties the whole atlas. Rectangles obtained
 * before a clear must not be used after it.
 */
#include "engine/render/SpriteAtlas.h"

#include <epoxy/gl.h>

#include "engine/render/FramebufferCopyScope.h"

namespace eng {

namespace {

// The blits in Copy are written for a border of exactly one pixel, so the two must change
// together.
constexpr int Border = 1;

}  // namespace

SpriteAtlas::SpriteAtlas(int size) : size_(size) {
    glGenTextures(1, &texture_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);

    FramebufferCopyScope saved;
    glGenFramebuffers(1, &readFramebuffer_);
    glGenFramebuffers(1, &drawFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFramebuffer_);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    available_ = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

SpriteAtlas::~SpriteAtlas() {
    glDeleteFramebuffers(1, &readFramebuffer_);
    glDeleteFramebuffers(1, &drawFramebuffer_);
    glDeleteTextures(1, &texture_);
}

bool SpriteAtlas::Accepts(const Texture& texture) const {
    // A quarter of the side keeps one texture from taking up much of the atlas: at 2048 the limit
    // is 512, so 510 pixels without the border.
    const int largest = size_ / 4;
    return available_ && texture.Id() != 0 && !texture.Options().mipmaps && texture.Options().smooth &&
           texture.Width() + 2 * Border <= largest && texture.Height() + 2 * Border <= largest;
}

std::optional<Rect> SpriteAtlas::Place(const Texture& texture) {
    // Known textures are answered first, so they stay usable while the atlas is full. The key is
    // the serial because GL may reuse a deleted texture's id.
    if (auto found = entries_.find(texture.Serial()); found != entries_.end()) return found->second;
    if (!Accepts(texture) || full_) return std::nullopt;
    const auto corner = Allocate(texture.Width() + 2 * Border, texture.Height() + 2 * Border);
    if (!corner) {
        full_ = true;
        return std::nullopt;
    }
    const int x = corner->x + Border, y = corner->y + Border;
    Copy(texture, x, y);
    const float size = static_cast<float>(size_);
    // The border is left out: a 100 x 20 texture placed first in a 2048 atlas gets (1, 1, 100, 20)
    // / 2048.
    const Rect rect{x / size, y / size, texture.Width() / size, texture.Height() / size};
    entries_.emplace(texture.Serial(), rect);
    return rect;
}

std::optional<glm::ivec2> SpriteAtlas::Allocate(int width, int height) {
    // Shelves: the first one tall enough (without wasting more than half its height) with room left.
    for (Shelf& shelf : shelves_) {
        // A shelf 40 high takes heights from 20 to 40.
        if (height <= shelf.height && height * 2 >= shelf.height && shelf.used + width <= size_) {
            const glm::ivec2 corner{shelf.used, shelf.y};
            shelf.used += width;
            return corner;
        }
    }
    // New shelves start where the last one ends, so shelves_ must stay in order from the top.
    const int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
    if (top + height > size_ || width > size_) return std::nullopt;
    shelves_.push_back(Shelf{top, height, width});
    return glm::ivec2{0, top};
}

void SpriteAtlas::Copy(const Texture& texture, int x, int y) {
    FramebufferCopyScope saved;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer_);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.Id(), 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFramebuffer_);
    const int w = texture.Width(), h = texture.Height();
    auto blit = [](int sx0, int sy0, int sx1, int sy1, int dx0, int dy0, int dx1, int dy1) {
        glBlitFramebuffer(sx0, sy0, sx1, sy1, dx0, dy0, dx1, dy1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    };
    blit(0, 0, w, h, x, y, x + w, y + h);
    // The border: edge rows and columns stretched one pixel outwards, then the corners.
    blit(0, 0, 1, h, x - 1, y, x, y + h);
    blit(w - 1, 0, w, h, x + w, y, x + w + 1, y + h);
    blit(0, 0, w, 1, x, y - 1, x + w, y);
    blit(0, h - 1, w, h, x, y + h, x + w, y + h + 1);
    blit(0, 0, 1, 1, x - 1, y - 1, x, y);
    blit(w - 1, 0, w, 1, x + w, y - 1, x + w + 1, y);
    blit(0, h - 1, 1, h, x - 1, y + h, x, y + h + 1);
    blit(w - 1, h - 1, w, h, x + w, y + h, x + w + 1, y + h + 1);
    // Detaching the source keeps this framebuffer from holding on to a texture that its owner may
    // delete.
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    ++copies_;
}

void SpriteAtlas::NextFrame() {
    ++frame_;
    // lastClearFrame_ starts at -RefillFrames, so the first overflow is cleared at the next call
    // without a wait.
    if (full_ && frame_ - lastClearFrame_ >= RefillFrames) Clear();
}

void SpriteAtlas::Clear() {
    // Only the bookkeeping is reset; old pixels stay until later copies overwrite them.
    entries_.clear();
    shelves_.clear();
    full_ = false;
    lastClearFrame_ = frame_;
    ++clears_;
}

}  // namespace eng
