/*
 * Applies one language, given by its index, to a registered text, image or control. Each Set
 * checks that the index lies within its list and falls back to the key, no sprite or an empty
 * sprite set. An element that is gone is left out.
 */
#include "uikit/LocalizationRecords.h"

#include <optional>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "uikit/SpritePixelSize.h"

void KeyAndUGUIText::Set(const std::vector<KeyValue>& data, int languageIndex, const std::string& newKey) {
    key = newKey;
    // The key stays as the shown text when no entry matches or the entry is too short: with two
    // values, index 1 shows the second and index 2 the key.
    std::string shown = key;
    for (const KeyValue& entry : data) {
        if (entry.key != key) continue;
        if (languageIndex >= 0 && languageIndex < static_cast<int>(entry.values.size())) {
            shown = entry.values[languageIndex];
        }
        break;
    }
    if (text) text->text = shown;
}

void ImageInfo::SetNativeSize() {
    if (std::optional<glm::ivec2> pixels = SpritePixelSize::Of(sprite)) size = glm::vec2(*pixels);
}

void UGUIImageAndImageInfos::Set(int languageIndex) {
    if (!image) return;
    bool known = languageIndex >= 0 && languageIndex < static_cast<int>(imageInfos.size()) &&
                 !imageInfos[languageIndex].sprite.empty();
    // An empty sprite counts as no picture; the element then keeps its last size.
    if (!known) {
        image->sprite.clear();
        return;
    }
    const ImageInfo& info = imageInfos[languageIndex];
    image->sprite = info.sprite;
    if (auto* rect = image->object()->GetComponent<eng::RectTransform>()) rect->SetSize(info.size);
}

void SelectableAndSpriteState::Set(int languageIndex) {
    if (!selectable) return;
    bool known = languageIndex >= 0 && languageIndex < static_cast<int>(spriteStates.size());
    selectable->spriteState = known ? spriteStates[languageIndex] : eng::Selectable::SpriteState{};
}
