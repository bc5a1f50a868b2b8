/*
 * Builds buttons and labels from the shared widget helpers, placing each by an offset from its
 * parent's centre and returning it for the caller to keep or adjust.
 */
#include "play/PanelWidgets.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "uikit/Widgets.h"

eng::Object* PanelWidgets::AddButton(const std::string& name, eng::Object* parent, const std::string& sprite,
                                     const std::string& labelKey, glm::vec2 offset, glm::vec2 size,
                                     std::function<void()> click) {
    eng::Object* button = Widgets::Centred(name, parent, size, offset);
    Widgets::AddImage(button, sprite);
    button->AddComponent<eng::Button>()->onClick.AddListener(std::move(click));
    Widgets::Tappable(button, labelKey);
    // An empty key leaves a button with its picture alone, though Tappable is still given the key.
    if (!labelKey.empty()) Widgets::ButtonLabel(button, labelKey, 28.f);
    return button;
}

eng::Text* PanelWidgets::AddLabel(const std::string& name, eng::Object* parent, glm::vec2 offset,
                                  glm::vec2 size, float fontSize) {
    eng::Object* element = Widgets::Centred(name, parent, size, offset);
    auto* text = element->AddComponent<eng::Text>();
    text->fontSize = fontSize;
    text->alignment = eng::TextAnchor::MiddleCenter;
    // Without wrapping, a long text stays on one line instead of breaking at the given width.
    text->wrap = false;
    text->color = {0.25f, 0.18f, 0.12f, 1.f};
    return text;
}
