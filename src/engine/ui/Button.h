#pragma once

#include "engine/core/Pressable.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

// A pressable control that calls its onClick listeners when tapped while interactable.
class Button : public Clonable<Button, Selectable>, public Pressable {
  public:
    UiEvent<> onClick;

    void OnPointerClick(const PointerEvent&) override;
    // Presses the button from code, as a tap would; false (and nothing happens) when it is not
    // interactable or not shown.
    bool Press() override;
};

}  // namespace eng
