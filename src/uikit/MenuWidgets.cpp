/*
 * Builds menu pieces in layers, each builder adding to what a simpler one returns. Element makes
 * the placed object, Picture and Label put an image or a text on it, and Sliced, SpriteButton,
 * BarButton and KeyLabel refine those. Dialog joins them into a hidden window with a filter, a
 * frame and a close button. Later steps override earlier defaults, such as wrapping and tap
 * handling, so the order within a builder matters.
 */
#include "uikit/MenuWidgets.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "uikit/DialogOpenClose.h"
#include "uikit/LocalizationFont.h"
#include "uikit/LocalizationText.h"

eng::Object* MenuWidgets::Element(const std::string& name, eng::Object* parent, glm::vec2 anchor,
                                  glm::vec2 position, glm::vec2 size) {
    eng::Object* object = eng::Object::Create(name, parent);
    auto* rect = object->AddComponent<eng::RectTransform>();
    // Both anchors are the same point, so the size delta is the element's full size, and the
    // middle pivot makes position its centre.
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return object;
}

eng::Image* MenuWidgets::Picture(const std::string& name, eng::Object* parent, const std::string& sprite,
                                 glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    auto* image = Element(name, parent, anchor, position, size)->AddComponent<eng::Image>();
    // Callers pass the bare art name: "Diamond" becomes "Art/UI/Diamond".
    image->sprite = sprite.empty() ? "" : "Art/UI/" + sprite;
    // Plain pictures let taps through to what lies behind them; SpriteButton turns this on again.
    image->raycastTarget = false;
    return image;
}

eng::Image* MenuWidgets::Sliced(const std::string& name, eng::Object* parent, const std::string& sprite,
                                glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec4 border) {
    eng::Image* image = Picture(name, parent, sprite, anchor, position, size);
    image->type = eng::Image::Type::Sliced;
    image->border = border;
    return image;
}

eng::Text* MenuWidgets::Label(const std::string& name, eng::Object* parent, const std::string& text,
                              glm::vec2 anchor, glm::vec2 position, glm::vec2 size, float fontSize,
                              glm::vec4 color) {
    eng::Object* object = Element(name, parent, anchor, position, size);
    auto* label = object->AddComponent<eng::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = eng::TextAnchor::MiddleCenter;
    label->wrap = false;
    label->color = color;
    // Added after the text component, because LocalizationFont looks for one on its own object
    // when enabled.
    object->AddComponent<LocalizationFont>();
    return label;
}

eng::Text* MenuWidgets::KeyLabel(const std::string& name, eng::Object* parent, const std::string& key,
                                 glm::vec2 anchor, glm::vec2 position, glm::vec2 size, float fontSize,
                                 glm::vec4 color) {
    eng::Text* label = Label(name, parent, "", anchor, position, size, fontSize, color);
    label->wrap = true;
    // The label starts blank and SetKey fills it in. An empty key is ignored there, so the label
    // then stays blank.
    label->object()->AddComponent<LocalizationText>()->SetKey(key);
    return label;
}

eng::Button* MenuWidgets::SpriteButton(const std::string& name, eng::Object* parent,
                                       const std::string& sprite, glm::vec2 anchor, glm::vec2 position,
                                       glm::vec2 size, eng::Action onClick) {
    eng::Image* image = Picture(name, parent, sprite, anchor, position, size);
    image->raycastTarget = true;
    auto* button = image->object()->AddComponent<eng::Button>();
    // An empty handler is not added, so a button may be built without one and given listeners
    // later.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    return button;
}

eng::Button* MenuWidgets::BarButton(const std::string& name, eng::Object* parent, const std::string& sprite,
                                    const std::string& labelKey, glm::vec2 position, glm::vec2 size,
                                    eng::Action onClick) {
    eng::Button* button =
        SpriteButton(name, parent, sprite, {0.5f, 0.5f}, position, size, std::move(onClick));
    auto* image = button->object()->GetComponent<eng::Image>();
    image->type = eng::Image::Type::Sliced;
    image->border = {40.f, 44.f, 40.f, 36.f};
    // The label is 24 units narrower and 16 lower than the bar and sits 4 units above its centre:
    // a 300 by 100 bar gets a 276 by 84 label.
    if (!labelKey.empty())
        KeyLabel("Label", button->object(), labelKey, {0.5f, 0.5f}, {0.f, 4.f}, size - glm::vec2(24.f, 16.f),
                 32.f, White());
    return button;
}

DialogOpenClose* MenuWidgets::Dialog(const std::string& name, eng::Object* parent, glm::vec2 frameSize,
                                     eng::Text** message, const std::string& messageKey) {
    eng::Object* root = Element(name, parent, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f});
    root->GetComponent<eng::RectTransform>()->Stretch();
    // Stretching replaces the zero size given above, so the root covers its parent; the filter is
    // treated the same way.
    root->SetActive(false);
    eng::Object* filter = Element("Back Filter", root, {0.5f, 0.5f}, {}, {});
    filter->GetComponent<eng::RectTransform>()->Stretch();
    filter->AddComponent<eng::CanvasGroup>();
    // The filter catches every tap outside the frame, so the screen below does not react.
    filter->AddComponent<eng::Image>()->color = {0.05f, 0.03f, 0.02f, 0.6f};
    eng::Object* frame = Element("Frame", root, {0.5f, 0.5f}, {0.f, 0.f}, frameSize);
    frame->AddComponent<eng::CanvasGroup>();
    auto* frameImage = frame->AddComponent<eng::Image>();
    frameImage->sprite = "Art/UI/DialogFrame";
    frameImage->type = eng::Image::Type::Sliced;
    frameImage->border = {64.f, 68.f, 64.f, 60.f};
    // The dialog component has to exist before the close button, whose handler keeps a pointer to
    // it. The button's centre lies 30 units inside the frame's top right corner, so with a size of
    // 80 it sticks out 10 units past both edges.
    auto* dialog = root->AddComponent<DialogOpenClose>();
    SpriteButton("CloseButton", frame, "ButtonClose", {1.f, 1.f}, {-30.f, -30.f}, {80.f, 80.f},
                 [dialog] { dialog->Close(); });
    // Without a message pointer no label is made and messageKey has no effect. In a 600 by 500
    // frame the message is 520 wide and 225 high, centred 90 units above the middle, which leaves
    // the lower part free.
    if (message) {
        *message = Label("Message", frame, "", {0.5f, 0.5f}, {0.f, frameSize.y * 0.18f},
                         {frameSize.x - 80.f, frameSize.y * 0.45f}, 32.f);
        (*message)->wrap = true;
        if (!messageKey.empty()) (*message)->object()->AddComponent<LocalizationText>()->SetKey(messageKey);
    }
    return dialog;
}

// Relies on the child name given in Dialog, so the two must change together; dialog must not be
// null.
eng::Object* MenuWidgets::Frame(DialogOpenClose* dialog) {
    return dialog->object()->Find("Frame");
}
