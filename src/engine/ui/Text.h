#pragma once

#include <functional>
#include <string>

#include "engine/ui/Graphic.h"

namespace eng {

// A line or block of text in the element's rectangle. The font is named by a key (one per language,
// because the font renderer has no glyph fallback); a text without its own key uses the default key,
// which localization switches with the language.
class Text : public Clonable<Text, Graphic> {
  public:
    Text() { raycastTarget = false; }

    std::string text;
    std::string fontKey;  // empty: the default
    float fontSize = 28.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    // A rim around the glyphs, so light text reads on any picture; none when the width is 0.
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 0.0f;

    // Set by an input field while it edits this text, in code points of the shown text.
    struct Caret {
        bool visible = false;
        int index = 0;
        int selectionStart = 0;
        int selectionEnd = 0;
        glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
        glm::vec4 selectionColor{0.65f, 0.8f, 1.0f, 0.75f};
    };
    Caret caret;

    // The size the text needs at its font size, wrapped at wrapWidth (0: one line per line break).
    // Measured by the renderer once one is installed; until then estimated from the font size.
    glm::vec2 PreferredSize(float wrapWidth = 0.0f) const;
    using Measurer = std::function<glm::vec2(const std::string& fontKey, const std::string& text, float size,
                                             float wrapWidth)>;
    static void SetMeasurer(Measurer measurer);

    static void SetDefaultFontKey(std::string key);
    static const std::string& DefaultFontKey();
    const std::string& EffectiveFontKey() const { return fontKey.empty() ? DefaultFontKey() : fontKey; }

  protected:
    void AddCommands(UiDrawList& list, glm::vec4 finalColor) const override;
};

}  // namespace eng
