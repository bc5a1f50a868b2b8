#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// Shows a text element (its own one unless set) in the current language under a key.
class LocalizationText : public eng::Clonable<LocalizationText> {
  public:
    bool unUse = false;
    eng::Ref<eng::Text> text;
    std::string key;

    // A new key is stored and shown; an empty or unchanged key is ignored.
    void SetKey(const std::string& newKey);
    void SetText();
    void OnEnable() override;
};
