#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiDrawList.h"

namespace eng {

class RectTransform;

// Something drawn in the element's rectangle with a colour; it is a tap target when raycastTarget is
// set. A graphic that is not drawn but is a raycast target is an invisible tap blocker.
class Graphic : public Component {
  public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;
    bool drawn = true;
    // Taps land on the graphic within at least this size (canvas units) around its middle, so a small
    // picture can still be a finger-sized target.
    glm::vec2 minimumHitSize{0.0f};

    // The tint buttons and groups lay over the colour (white: none).
    glm::vec4 tint() const { return tint_; }
    void SetTint(glm::vec4 tint) { tint_ = tint; }
    void SetAlpha(float alpha) { color.a = alpha; }

    RectTransform* rectTransform() const;
    // Colour x tint x the alpha of the canvas groups above.
    glm::vec4 FinalColor() const;
    // Adds the graphic's drawing to the list (nothing when not drawn or fully transparent).
    void Draw(UiDrawList& list) const;
    // Whether a canvas point lies on the graphic (or on its enlarged tap area).
    virtual bool HitTest(glm::vec2 canvasPoint) const;

    void Awake() override;

  protected:
    virtual void AddCommands(UiDrawList& list, glm::vec4 finalColor) const = 0;

  private:
    glm::vec4 tint_{1.0f};
};

}  // namespace eng
