#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

// A pressable control that calls its onClick listeners when tapped while interactable.
class Button : public Clonable<Button, Selectable> {
  public:
    UiEvent<> onClick;

    void OnPointerClick(const PointerEvent&) override;
    // Presses the button from code, as a tap would (nothing when not interactable).
    void Press();
};

}  // namespace eng
