#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// Draws a text element (its own one unless set) with the current language's font.
class LocalizationFont : public eng::Clonable<LocalizationFont> {
  public:
    eng::Ref<eng::Text> text;

    void OnEnable() override;
};
