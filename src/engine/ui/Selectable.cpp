/*
 * Derives one state from the pressed flag, the own interactable flag and the canvas groups above,
 * and paints it on the target graphic. Changes of state end in ApplyState, which Update also runs
 * each frame; that moves fades forward and picks up a canvas group change that nobody announced.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace eng {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = object()->GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    ApplyState(true);
}

void Selectable::OnDisable() {
    // The release may never reach a disabled control, so the press is dropped here; otherwise it
    // would come back looking pressed.
    pressed_ = false;
    ApplyState(true);
}

void Selectable::OnCloned(const CloneMap& map) {
    map.Remap(targetGraphic);
}

void Selectable::SetInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    if (!interactable) pressed_ = false;
    ApplyState(false);
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(object());
}

Selectable::State Selectable::CurrentState() const {
    // Disabled wins over pressed, so a control blocked by a canvas group during a press shows as
    // disabled.
    if (!IsInteractable()) return State::Disabled;
    return pressed_ ? State::Pressed : State::Normal;
}

void Selectable::OnPointerDown(const PointerEvent&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyState(false);
}

// Does not ask IsInteractable, so a press also ends on a control that was blocked in the meantime.
void Selectable::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
    ApplyState(false);
}

void Selectable::Update() {
    ApplyState(false);
}

void Selectable::ApplyStateNow() {
    ApplyState(true);
}

void Selectable::ApplyState(bool instant) {
    Graphic* graphic = targetGraphic.Get();
    if (!graphic) return;
    State state = CurrentState();
    if (transition == Transition::ColorTint) {
        glm::vec4 wanted = state == State::Pressed    ? colors.pressed
                           : state == State::Disabled ? colors.disabled
                                                      : colors.normal;
        // A new target starts from the tint on screen, so a change in mid-fade does not jump. With
        // the default colours, a release halfway from 1.0 to 0.78 starts the way back at 0.89.
        if (wanted != fadeTo_) {
            fadeFrom_ = graphic->tint();
            fadeTo_ = wanted;
            fadeElapsed_ = 0.0f;
        } else if (!instant) {
            fadeElapsed_ += Time::unscaledDeltaTime();
        }
        float t = instant || colors.fadeDuration <= 0.0f ? 1.0f
                                                         : std::min(1.0f, fadeElapsed_ / colors.fadeDuration);
        graphic->SetTint(fadeFrom_ + (fadeTo_ - fadeFrom_) * t);
    } else if (transition == Transition::SpriteSwap) {
        auto* image = dynamic_cast<Image*>(graphic);
        if (!image) return;
        const std::string& swap = state == State::Pressed    ? spriteState.pressedSprite
                                  : state == State::Disabled ? spriteState.disabledSprite
                                                             : std::string();
        // The image's own sprite is whatever it shows outside a swap; code may change it meanwhile.
        bool showingSwap =
            ownSpriteKnown_ && image->sprite != ownSprite_ &&
            (image->sprite == spriteState.pressedSprite || image->sprite == spriteState.disabledSprite);
        // With own sprite "idle" and pressed sprite "down", seeing "down" leaves ownSprite_ alone,
        // while seeing "other" means code changed the image, and "other" becomes the sprite to
        // return to.
        if (!showingSwap) {
            ownSprite_ = image->sprite;
            ownSpriteKnown_ = true;
        }
        image->sprite = swap.empty() ? ownSprite_ : swap;
    }
}

}  // namespace eng
