/*
 * Builds interface elements in code by creating objects and adding components to them. Stretched
 * and Centred place an element within its parent, while AddImage and AddLocalizedText put content
 * on it. Dialog and DialogButton combine these, and Dialog has to come first because DialogButton
 * attaches to the frame it made.
 */
#include "uikit/ShellWidgets.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "uikit/DialogOpenClose.h"
#include "uikit/LocalizationFont.h"
#include "uikit/LocalizationText.h"

eng::Object* ShellWidgets::Stretched(const std::string& name, eng::Object* parent) {
    eng::Object* element = eng::Object::Create(name, parent);
    element->AddComponent<eng::RectTransform>()->Stretch();
    return element;
}

eng::Object* ShellWidgets::Centred(const std::string& name, eng::Object* parent, glm::vec2 size,
                                   glm::vec2 offset) {
    eng::Object* element = eng::Object::Create(name, parent);
    auto* rect = element->AddComponent<eng::RectTransform>();
    // Both anchors sit on the parent's middle, so the size does not depend on the parent's and the
    // offset counts from its centre.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(offset);
    return element;
}

eng::Image* ShellWidgets::AddImage(eng::Object* element, const std::string& sprite, glm::vec4 color) {
    auto* image = element->AddComponent<eng::Image>();
    image->sprite = sprite;
    image->color = color;
    return image;
}

eng::Text* ShellWidgets::AddLocalizedText(eng::Object* element, const std::string& key, float fontSize) {
    auto* text = element->AddComponent<eng::Text>();
    text->fontSize = fontSize;
    text->alignment = eng::TextAnchor::MiddleCenter;
    text->color = {0.25f, 0.18f, 0.12f, 1.f};
    element->AddComponent<LocalizationFont>();
    element->AddComponent<LocalizationText>()->SetKey(key);
    return text;
}

eng::Object* ShellWidgets::Canvas(const std::string& name, int sortingOrder) {
    eng::Object* root = eng::Object::Create(name);
    root->AddComponent<eng::RectTransform>();
    root->AddComponent<eng::Canvas>()->sortingOrder = sortingOrder;
    return root;
}

DialogOpenClose* ShellWidgets::Dialog(const std::string& name, eng::Object* parent,
                                      const std::string& messageKey) {
    eng::Object* root = Stretched(name, parent);
    // Hidden before its children are built, so a half-built dialog is not shown.
    root->SetActive(false);
    eng::Object* filter = Stretched("Back Filter", root);
    filter->AddComponent<eng::CanvasGroup>();
    AddImage(filter, "", {0.f, 0.f, 0.f, 0.6f});
    eng::Object* frame = Centred("Frame", root, {600.f, 420.f});
    frame->AddComponent<eng::CanvasGroup>();
    // Slicing keeps the corners undistorted while the rest stretches to the frame's size.
    AddImage(frame, "Art/UI/DialogFrame")->type = eng::Image::Type::Sliced;
    frame->GetComponent<eng::Image>()->border = glm::vec4(40.f);
    // On the y axis the message covers 60 - 110 = -50 to 60 + 110 = 170 of a frame running from
    // -210 to 210. Buttons fit between -210 and -50: one 88 high at offset -130 covers -174 to
    // -86.
    eng::Object* message = Centred("Message", frame, {520.f, 220.f}, {0.f, 60.f});
    AddLocalizedText(message, messageKey, 28.f);
    return root->AddComponent<DialogOpenClose>();
}

eng::Object* ShellWidgets::DialogButton(DialogOpenClose* dialog, const std::string& name,
                                        const std::string& labelKey, glm::vec2 offset) {
    // Relies on the child name given in Dialog, so the two must be changed together.
    eng::Object* frame = dialog->object()->Find("Frame");
    eng::Object* button = Centred(name, frame, {240.f, 88.f}, offset);
    AddImage(button, "Art/UI/ButtonGreen");
    button->AddComponent<eng::Button>();
    eng::Object* label = Stretched("Label", button);
    // White replaces the dark default text colour on the button.
    AddLocalizedText(label, labelKey, 30.f)->color = glm::vec4(1.f);
    return button;
}
