#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/RectLayout.h"

namespace eng {

// The rectangle of a UI element: anchors in its parent, pivot, anchored position and size delta. It
// places its object's local x and y from these; the local z, rotation and scale stay free.
class RectTransform : public Clonable<RectTransform> {
  public:
    glm::vec2 anchorMin() const { return anchoring_.anchorMin; }
    glm::vec2 anchorMax() const { return anchoring_.anchorMax; }
    glm::vec2 pivot() const { return anchoring_.pivot; }
    glm::vec2 anchoredPosition() const { return anchoring_.anchoredPosition; }
    glm::vec2 sizeDelta() const { return anchoring_.sizeDelta; }
    const RectAnchoring& anchoring() const { return anchoring_; }

    void SetAnchorMin(glm::vec2 value);
    void SetAnchorMax(glm::vec2 value);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 value);
    void SetAnchoredPosition(glm::vec2 value);
    void SetSizeDelta(glm::vec2 value);
    void SetAnchoring(const RectAnchoring& anchoring);
    // Fills the parent completely.
    void Stretch();
    // Sets the size while keeping the anchors.
    void SetSize(glm::vec2 size);

    // The rectangle measured from the pivot, in the object's own units.
    UiRect rect() const;
    // The parent's own rectangle (zero size without a parent rectangle).
    UiRect ParentRect() const;
    // Places the object's local x, y from the layout; LayoutTree does it for a whole hierarchy.
    void ApplyLayout();
    // Takes the anchored position from where the object now sits (after a move to another parent that
    // kept its world place), so the layout keeps it there.
    void AdoptLocalPosition();
    static void LayoutTree(Object& root);

    // The four corners in world (canvas) units: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec2, 4> WorldCorners() const;
    // A world (canvas) point, as seen in the element's own rectangle space.
    glm::vec2 WorldToLocal(glm::vec2 worldPoint) const;
    bool ContainsWorldPoint(glm::vec2 worldPoint) const;
    // An engine screen point (pixels, lower-left origin) in the element's own rectangle space, through
    // the canvas it is on (the point itself when it is on none).
    glm::vec2 ScreenToLocal(glm::vec2 screenPoint) const;

    void Awake() override { ApplyLayout(); }

  private:
    RectAnchoring anchoring_;
};

}  // namespace eng
