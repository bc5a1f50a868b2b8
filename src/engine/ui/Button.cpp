/*
 * Sends taps and presses from code through one check before onClick runs.
 */
#include "engine/ui/Button.h"

namespace eng {

void Button::OnPointerClick(const PointerEvent&) {
    Press();
}

bool Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace eng
