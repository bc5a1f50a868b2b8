#pragma once

#include "engine/anim/AnimationTarget.h"

namespace eng {

class Object;

// Writes animated values onto an object and its children by path: positions go to a UI element's
// anchored position (else the local position), colours to its graphic, alpha to its canvas group
// (added when missing), sprites to its image.
class ObjectAnimationTarget : public AnimationTarget {
  public:
    explicit ObjectAnimationTarget(Object* root) : root_(root) {}

    std::optional<float> GetFloat(const std::string& path, AnimProperty property) override;
    void SetFloat(const std::string& path, AnimProperty property, float value) override;
    void SetSprite(const std::string& path, const std::string& spriteName) override;

  private:
    Object* Resolve(const std::string& path) const;
    Object* root_;
};

}  // namespace eng
