#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "uikit/LocalizationRecords.h"

// Shows an image element (its own one unless set) with the current language's picture.
class LocalizationImage : public eng::Clonable<LocalizationImage> {
  public:
    eng::Ref<eng::Image> image;
    // One per language.
    std::vector<ImageInfo> imageInfos;

    void OnEnable() override;
};
