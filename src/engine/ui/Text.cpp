/*
 * Measures a text and turns it into one draw command. Measuring goes to the function installed
 * with SetMeasurer, or to a rough estimate while there is none. That function and the default font
 * key are shared by all texts.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"

namespace eng {

namespace {
// A static inside a function is built on first use, so other static initializers can call this
// early.
std::string& DefaultKey() {
    static std::string key = "Japanese";
    return key;
}
}  // namespace

namespace {
Text::Measurer& TheMeasurer() {
    static Text::Measurer measurer;
    return measurer;
}
}  // namespace

void Text::SetMeasurer(Measurer measurer) {
    TheMeasurer() = std::move(measurer);
}

glm::vec2 Text::PreferredSize(float wrapWidth) const {
    if (text.empty()) return {0.0f, 0.0f};
    if (const Measurer& measure = TheMeasurer())
        return measure(EffectiveFontKey(), text, fontSize, wrapWidth);
    // Without a renderer: about 0.6 of the size per character and 1.2 per line.
    float perLine = 0.0f, widest = 0.0f;
    int lines = 1;
    float advance = fontSize * 0.6f;
    for (char32_t c : Utf8::Decode(text)) {
        if (c == U'\n') {
            widest = std::max(widest, perLine);
            perLine = 0.0f;
            ++lines;
            continue;
        }
        float width = c >= 0x1100 ? fontSize : advance;  // wide scripts take a full em
        // Breaks between characters, not words. At size 20 and wrapWidth 30, a third narrow
        // character would reach 36, so it opens a second line and the result is 24 by 48. The last
        // condition keeps a character wider than wrapWidth from leaving an empty line before it.
        if (wrapWidth > 0.0f && perLine + width > wrapWidth && perLine > 0.0f) {
            widest = std::max(widest, perLine);
            perLine = 0.0f;
            ++lines;
        }
        perLine += width;
    }
    widest = std::max(widest, perLine);
    return {widest, lines * fontSize * 1.2f};
}

void Text::SetDefaultFontKey(std::string key) {
    DefaultKey() = std::move(key);
}
const std::string& Text::DefaultFontKey() {
    return DefaultKey();
}

void Text::AddCommands(UiDrawList& list, glm::vec4 finalColor) const {
    // An empty text still needs a command while it is edited, to carry the caret.
    bool editing = caret.visible || caret.selectionEnd > caret.selectionStart;
    if (text.empty() && !editing) return;
    auto corners = rectTransform()->WorldCorners();
    // The smallest and largest of all four corners give an upright box even when the element is
    // rotated.
    glm::vec2 low = glm::min(glm::min(corners[0], corners[1]), glm::min(corners[2], corners[3]));
    glm::vec2 high = glm::max(glm::max(corners[0], corners[1]), glm::max(corners[2], corners[3]));
    UiDrawCommand command;
    command.kind = UiDrawCommand::Kind::Text;
    command.source = object();
    command.color = finalColor;
    command.corners = corners;
    command.rect = {low.x, low.y, high.x - low.x, high.y - low.y};
    command.text = text;
    command.fontKey = EffectiveFontKey();
    // Text follows the element's vertical scale, so a popping dialog's labels grow with it.
    float scale = corners[1].y - corners[0].y;
    float unscaled = rectTransform()->rect().height;
    // A rectangle 40 high whose corners lie 60 apart turns size 28 into 42. A height of 0 keeps
    // the plain size, avoiding a division by zero.
    command.fontSize = unscaled > 0.0f ? fontSize * scale / unscaled : fontSize;
    command.alignment = alignment;
    command.wrap = wrap;
    command.outlineWidth = outlineWidth * (unscaled > 0.0f ? scale / unscaled : 1.0f);
    // The ratio is the fading applied on top of the text's own alpha: own 0.5 and final 0.25 halve
    // the outline's alpha. The floor prevents a division by zero for a fully transparent text.
    command.outlineColor = outlineColor * glm::vec4(1, 1, 1, finalColor.a / std::max(color.a, 1e-6f));
    // An index of -1 stands for a hidden caret; the selection is passed on either way.
    command.caretIndex = caret.visible ? caret.index : -1;
    command.selectionStart = caret.selectionStart;
    command.selectionEnd = caret.selectionEnd;
    command.caretColor = caret.color * glm::vec4(1, 1, 1, finalColor.a / std::max(color.a, 1e-6f));
    command.selectionColor = caret.selectionColor;
    list.Add(std::move(command));
}

}  // namespace eng
