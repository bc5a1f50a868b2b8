#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "uikit/KeyValue.h"

// A language's picture for an image element: the sprite and the element's size with it.
struct ImageInfo {
    std::string sprite;
    glm::vec2 size{0.f};

    // Takes the sprite's own size (a canvas unit per pixel); nothing without a readable sprite.
    void SetNativeSize();
};

// A text element shown in the current language under its key.
struct KeyAndUGUIText {
    std::string key;
    eng::Ref<eng::Text> text;

    // Shows the key's text at the language index (the key itself when there is none).
    void Set(const std::vector<KeyValue>& data, int languageIndex, const std::string& newKey);
};

// An image element with its picture per language.
struct UGUIImageAndImageInfos {
    eng::Ref<eng::Image> image;
    std::vector<ImageInfo> imageInfos;

    // Shows the language's sprite at its size, or no sprite when the language has none.
    void Set(int languageIndex);
};

// A control with its pressed and disabled sprites per language.
struct SelectableAndSpriteState {
    eng::Ref<eng::Selectable> selectable;
    std::vector<eng::Selectable::SpriteState> spriteStates;

    // Gives the control the language's sprites, or an empty set.
    void Set(int languageIndex);
};
