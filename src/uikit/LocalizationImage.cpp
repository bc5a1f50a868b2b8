/*
 * Registers an image element with one picture per language, filling the list from the element
 * itself when none was set.
 */
#include "uikit/LocalizationImage.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "uikit/Localization.h"

void LocalizationImage::OnEnable() {
    const size_t languages = Localization::Languages().size();
    // A list whose length differs from the table's language count is replaced whole: 2 pictures
    // for 3 languages become 3 empty ones.
    if (imageInfos.size() != languages) imageInfos.assign(languages, ImageInfo{});
    if (!image) {
        image = object()->GetComponent<eng::Image>();
        if (image) {
            // Without its own pictures the element keeps the one it has in every language.
            auto* rect = object()->GetComponent<eng::RectTransform>();
            // The present size is stored because UGUIImageAndImageInfos::Set writes it back
            // whenever the language is applied.
            glm::vec2 size = rect ? glm::vec2(rect->rect().width, rect->rect().height) : glm::vec2(0.f);
            for (ImageInfo& info : imageInfos) info = ImageInfo{image->sprite, size};
        }
    }
    Localization::SetLocalizationImage(image.Get(), imageInfos);
}
