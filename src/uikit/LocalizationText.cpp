/*
 * Registers a text element under its key, on enabling unless unUse is set, and again at each new
 * key. SetKey does not look at unUse, so a new key is shown either way.
 */
#include "uikit/LocalizationText.h"

#include "engine/core/Object.h"
#include "uikit/Localization.h"

void LocalizationText::OnEnable() {
    if (!unUse) SetText();
}

void LocalizationText::SetKey(const std::string& newKey) {
    if (newKey.empty() || newKey == key) return;
    key = newKey;
    SetText();
}

void LocalizationText::SetText() {
    if (!text) text = object()->GetComponent<eng::Text>();
    Localization::SetLocalizationText(key, text.Get());
}
