#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace eng {

// The interface's shared texture: small textures (sprites, rasterised texts, the white pixel) are
// copied into it on the GPU the first time they are drawn, so most of the interface samples one
// texture in one draw call. Each copy has a one-pixel border repeating its edge, so bilinear
// filtering at the edge gives what the texture's own clamp-to-edge gives.
class SpriteAtlas {
  public:
    explicit SpriteAtlas(int size = 2048);
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // False when the driver refused the atlas's framebuffers; Place then always declines.
    bool IsAvailable() const { return available_; }
    // Textures too large, mipmapped or sampled without smoothing are drawn from their own texture.
    bool Accepts(const Texture& texture) const;
    // The part of the atlas (fractions from its top-left) that holds `texture`, copying it in when it
    // is not there yet; none when it is not accepted or there is no room left.
    std::optional<Rect> Place(const Texture& texture);
    // Called once per frame: when the atlas ran out of room, it is emptied (at most once every
    // `RefillFrames` frames, so a working set too big for it cannot make it copy every frame).
    void NextFrame();
    // Forgets every copy.
    void Clear();

    unsigned TextureId() const { return texture_; }
    int Size() const { return size_; }
    size_t Count() const { return entries_.size(); }
    long Copies() const { return copies_; }
    long Clears() const { return clears_; }

    static constexpr int RefillFrames = 120;

  private:
    struct Shelf {
        int y;
        int height;
        int used;
    };
    std::optional<glm::ivec2> Allocate(int width, int height);
    void Copy(const Texture& texture, int x, int y);

    int size_;
    unsigned texture_ = 0;
    unsigned readFramebuffer_ = 0;
    unsigned drawFramebuffer_ = 0;
    bool available_ = false;
    bool full_ = false;
    long frame_ = 0;
    long lastClearFrame_ = -RefillFrames;
    long copies_ = 0;
    long clears_ = 0;
    std::vector<Shelf> shelves_;
    std::unordered_map<unsigned long, Rect> entries_;  // by texture serial
};

}  // namespace eng
