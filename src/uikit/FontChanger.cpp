/*
 * Passes the listed text references through the map on cloning.
 */
#include "uikit/FontChanger.h"

#include "engine/core/CloneMap.h"

void FontChanger::OnCloned(const eng::CloneMap& map) {
    for (eng::Ref<eng::Text>& text : texts) map.Remap(text);
}
