#pragma once

#include <glm/vec2.hpp>

#include "engine/ui/UiRect.h"

namespace eng {

// How a UI element sits in its parent: anchors as fractions of the parent rectangle, a pivot as a
// fraction of its own, the pivot's offset from the anchor point, and the size beyond the anchors' span.
struct RectAnchoring {
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
};

// The placement an anchoring gives inside a parent rectangle: where the pivot lands in the parent's space
// and the element's own rectangle measured from its pivot.
struct RectPlacement {
    glm::vec2 pivotPosition{0.0f, 0.0f};
    UiRect localRect;

    // The element's rectangle in the parent's space.
    UiRect InParent() const {
        return {pivotPosition.x + localRect.x, pivotPosition.y + localRect.y, localRect.width,
                localRect.height};
    }
};

// The anchor arithmetic of UI layout.
class RectLayout {
  public:
    // parentRect is the parent's own rectangle in its space (measured from the parent's pivot).
    static RectPlacement Place(const UiRect& parentRect, const RectAnchoring& anchoring);
    // The size delta that gives the element a size, keeping its anchors.
    static glm::vec2 SizeDeltaFor(const UiRect& parentRect, const RectAnchoring& anchoring, glm::vec2 size);
};

}  // namespace eng
