#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// A record placed in a scene: a set of texts with the font key per language and the fallback font.
// It does nothing by itself.
class FontChanger : public eng::Clonable<FontChanger> {
  public:
    std::vector<eng::Ref<eng::Text>> texts;
    std::vector<std::string> fonts;
    std::string defaultFont;

    FontChanger() = default;
    FontChanger(const FontChanger& other) = default;

    void OnCloned(const eng::CloneMap& map) override;
};
