/*
 * Looks up the object's own text element only while none is set, then registers it for the current
 * language's font.
 */
#include "uikit/LocalizationFont.h"

#include "engine/core/Object.h"
#include "uikit/Localization.h"

void LocalizationFont::OnEnable() {
    if (!text) text = object()->GetComponent<eng::Text>();
    Localization::SetLocalizationFont(text.Get());
}
