#include "uikit/TapSound.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "uikit/SoundManager.h"

void TapSound::Awake() {
    selectable = object()->GetComponent<eng::Selectable>();
    if (auto* button = dynamic_cast<eng::Button*>(selectable.Get())) Listen(button->onClick);
    // A toggle sounds on taps only, not when code sets its value.
    if (auto* toggle = dynamic_cast<eng::Toggle*>(selectable.Get())) Listen(toggle->onClick);
}

void TapSound::Listen(eng::UiEvent<>& clicks) {
    eng::Ref<TapSound> self(this);
    eng::Ref<eng::Selectable> listenedTo(selectable.Get());
    clicks.AddListener([self, listenedTo] {
        // Only while this sound still belongs to that control.
        if (self && self->selectable == listenedTo.Get()) self->Click();
    });
}

void TapSound::Click() {
    if (sound.empty()) return;
    eng::Selectable* control = selectable.Get();
    if (control && !(control->isActiveAndEnabled() && control->IsInteractable())) return;
    SoundManager::PlaySe(sound, false, 1.f);
}
