#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/ScrollPhysics.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class RectTransform;

// A scroll view: the content (a child of the viewport) follows drags, keeps gliding after a fling,
// stretches past its ends and springs back (or stops at them when clamped), and takes the mouse wheel.
// It moves on real time, so it stays responsive while the game is paused.
class ScrollRect : public Clonable<ScrollRect>, public PointerHandler {
  public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // the own rectangle when unset
    ScrollPhysics::Settings& settings() { return physics_.settings; }
    UiEvent<glm::vec2> onValueChanged;  // the normalized position

    ScrollMovement movementType() const { return physics_.settings.movement; }
    void SetMovementType(ScrollMovement movement) { physics_.settings.movement = movement; }
    glm::vec2 velocity() const { return physics_.Velocity(); }
    void SetVelocity(glm::vec2 velocity) { physics_.SetVelocity(velocity); }
    void StopMovement() { physics_.StopMovement(); }
    bool Dragging() const { return physics_.Dragging(); }
    // The viewport's rectangle (the own one when no viewport is set).
    RectTransform* viewRect() const { return View(); }
    // 0 = left / bottom end, 1 = right / top end.
    float horizontalNormalizedPosition();
    float verticalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);

    bool HandlesDrag() const override { return true; }
    bool HandlesScroll() const override { return true; }
    // A finger landing on a gliding list stops it, as on a phone.
    void OnPotentialDrag(const PointerEvent&) override { physics_.StopMovement(); }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event) override;

    void LateUpdate() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;

  private:
    RectTransform* View() const;
    glm::vec2 ViewPoint(glm::vec2 canvasPoint) const;
    // Takes in the layout and any position code gave the content since the last frame.
    bool Sync();
    void WriteBack();

    ScrollPhysics physics_;
    glm::vec2 written_{0.0f};
    bool writtenValid_ = false;
};

}  // namespace eng
