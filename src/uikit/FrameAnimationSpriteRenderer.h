#pragma once

#include <functional>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/MeshRenderer.h"
#include "uikit/FrameAnimationBase.h"

namespace eng {
class TextureAtlas;
}

// A flip-book animation on a picture in the 3D view: a mesh renderer (the own one when no target is set)
// whose quad shows each picture as a rectangle of a texture. The pictures are found by name through
// findSprite, usually the entries of one sheet (UseAtlas); a name it does not know leaves the picture
// as it was.
class FrameAnimationSpriteRenderer
    : public eng::Clonable<FrameAnimationSpriteRenderer, FrameAnimationBase<eng::MeshRenderer>> {
  public:
    // Where one picture lies: a texture and a rectangle of it (fractions from its top-left).
    struct SpriteFrame {
        const eng::Texture* texture = nullptr;
        glm::vec4 rect{0.f, 0.f, 1.f, 1.f};
    };
    std::function<std::optional<SpriteFrame>(const std::string&)> findSprite;

    // Finds the pictures among the sheet's entries; the sheet must outlive the animation.
    void UseAtlas(const eng::TextureAtlas& atlas);

  protected:
    void SetSprite(const std::string& sprite) override;
};
