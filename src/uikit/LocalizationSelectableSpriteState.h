#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

// Gives a control (its own one unless set) the current language's pressed and disabled sprites.
class LocalizationSelectableSpriteState : public eng::Clonable<LocalizationSelectableSpriteState> {
  public:
    eng::Ref<eng::Selectable> selectable;
    // One per language.
    std::vector<eng::Selectable::SpriteState> spriteStates;

    void OnEnable() override;
};
