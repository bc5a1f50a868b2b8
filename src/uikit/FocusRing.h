#pragma once

#include "engine/core/Component.h"

namespace eng {
class Image;
}

// The ring around the control the keyboard or a controller points at (KeyFocus), drawn over every
// screen on a canvas of its own. It shows only while the player uses keys: a press of the pointer
// hides it with the focus.
class FocusRing : public eng::Clonable<FocusRing> {
  public:
    // The ring's sprite and how far (canvas units) it stands out around the control.
    static constexpr const char* Sprite = "FocusRing";
    static constexpr float Margin = 10.f;
    static constexpr int SortingOrder = 900;

    FocusRing() = default;
    FocusRing(const FocusRing& other) : Clonable(other) {}

    // Builds the ring's canvas in the current scene.
    static FocusRing* Create();

    eng::Image* ring = nullptr;

    void LateUpdate() override;
};
