#pragma once

#include <glm/glm.hpp>
#include <span>

#include "engine/render/GlDevice.h"

namespace eng {

// The pixels of a picture (a camera's view or a shadow map) that a change can touch: the rectangle
// around every point projected into it, grown to whole pixels and a safety margin, within the
// picture. A point that cannot be placed on the picture (behind the eye) makes it the whole picture.
class RedrawArea {
  public:
    RedrawArea(int width, int height, int margin);

    // Adds world points seen through `viewProjection` (world to clip space).
    void AddPoints(const glm::mat4& viewProjection, std::span<const glm::vec3> points);
    // Adds a box given by its local bounds under a world matrix.
    void AddBox(const glm::mat4& viewProjection, const glm::mat4& world, const glm::vec3& low,
                const glm::vec3& high);
    // Adds a rectangle of the picture's pixels.
    void Add(const PixelRect& rect);
    void AddWhole() { whole_ = true; }

    bool Empty() const { return !whole_ && !any_; }
    bool Whole() const;
    // The rectangle in the picture's pixels (origin bottom-left); empty when nothing was added.
    PixelRect Rect() const;
    // The share of the picture's pixels the rectangle covers, 0 to 1.
    float Share() const;

  private:
    int width_;
    int height_;
    int margin_;
    bool whole_ = false;
    bool any_ = false;
    glm::vec2 low_{1e30f};
    glm::vec2 high_{-1e30f};
};

}  // namespace eng
