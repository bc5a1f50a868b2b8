#pragma once

#include "engine/ui/Graphic.h"

// An invisible tap blocker: a UI element that draws nothing and only catches taps in its rectangle.
class UICollider : public eng::Clonable<UICollider, eng::Graphic> {
  public:
    UICollider() {
        drawn = false;
        raycastTarget = true;
    }
    UICollider(const UICollider& other) = default;

  protected:
    void AddCommands(eng::UiDrawList&, glm::vec4) const override {}
};
