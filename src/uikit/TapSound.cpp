#include "uikit/TapSound.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "uikit/SoundManager.h"

void TapSound::Awake() {
    selectable = object()->GetComponent<eng::Selectable>();
    auto* button = dynamic_cast<eng::Button*>(selectable.Get());
    if (!button) return;
    eng::Ref<TapSound> self(this);
    eng::Ref<eng::Button> listenedTo(button);
    button->onClick.AddListener([self, listenedTo] {
        // Only while this sound still belongs to that button.
        if (self && self->selectable == listenedTo.Get()) self->Click();
    });
}

void TapSound::Click() {
    if (sound.empty()) return;
    eng::Selectable* control = selectable.Get();
    if (control && !(control->isActiveAndEnabled() && control->IsInteractable())) return;
    SoundManager::PlaySe(sound, false, 1.f);
}
