#include "engine/ui/Button.h"

namespace eng {

void Button::OnPointerClick(const PointerEvent&) {
    Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace eng
