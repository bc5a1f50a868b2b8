/*
 * Registers a control with one sprite set per language, after making the list as long as the
 * language table.
 */
#include "uikit/LocalizationSelectableSpriteState.h"

#include "engine/core/Object.h"
#include "uikit/Localization.h"

void LocalizationSelectableSpriteState::OnEnable() {
    const size_t languages = Localization::Languages().size();
    if (spriteStates.size() != languages) spriteStates.assign(languages, eng::Selectable::SpriteState{});
    if (!selectable) {
        selectable = object()->GetComponent<eng::Selectable>();
        // Only a control found here is switched to sprite swapping; one set beforehand keeps its
        // own transition.
        if (selectable) selectable->transition = eng::Selectable::Transition::SpriteSwap;
    }
    Localization::SetLocalizationSelectableSpriteState(selectable.Get(), spriteStates);
}
