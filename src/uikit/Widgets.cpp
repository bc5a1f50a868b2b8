/*
 * Builds interface elements in code and returns them for the caller to adjust. The larger builders
 * stack on the smaller: a bar button is a sprite button, which is a picture on an anchored
 * element, with more components added. Some builders look up parts by component type or by the
 * name "Frame", so they rely on what another one added. Tap sounds, the minimum tap size and the
 * text rim come from shared helpers and constants, and the class holds no state.
 */
#include "uikit/Widgets.h"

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
#include "uikit/TapSound.h"

// Both anchors are the same point, so the element keeps its given size when the parent is resized.
// The pivot is its centre: anchor {1, 1} with position {-30, -30} puts the centre 30 units in from
// the parent's corner.
eng::Object* Widgets::Element(const std::string& name, eng::Object* parent, glm::vec2 anchor,
                              glm::vec2 position, glm::vec2 size) {
    eng::Object* object = eng::Object::Create(name, parent);
    auto* rect = object->AddComponent<eng::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return object;
}

eng::Image* Widgets::Picture(const std::string& name, eng::Object* parent, const std::string& sprite,
                             glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    auto* image = Element(name, parent, anchor, position, size)->AddComponent<eng::Image>();
    image->sprite = sprite.empty() ? "" : "Art/UI/" + sprite;
    // Pictures let taps through by default; SpriteButton turns this back on for its own image.
    image->raycastTarget = false;
    return image;
}

eng::Image* Widgets::Sliced(const std::string& name, eng::Object* parent, const std::string& sprite,
                            glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec4 border) {
    eng::Image* image = Picture(name, parent, sprite, anchor, position, size);
    image->type = eng::Image::Type::Sliced;
    image->border = border;
    return image;
}

eng::Text* Widgets::Label(const std::string& name, eng::Object* parent, const std::string& text,
                          glm::vec2 anchor, glm::vec2 position, glm::vec2 size, float fontSize,
                          glm::vec4 color) {
    eng::Object* object = Element(name, parent, anchor, position, size);
    auto* label = object->AddComponent<eng::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = eng::TextAnchor::MiddleCenter;
    label->wrap = false;
    label->color = color;
    // The rim is decided once, from the colour given here; changing the colour later does not add
    // or remove it.
    if (IsLight(color)) AddOutline(label);
    object->AddComponent<LocalizationFont>();
    return label;
}

eng::Text* Widgets::KeyLabel(const std::string& name, eng::Object* parent, const std::string& key,
                             glm::vec2 anchor, glm::vec2 position, glm::vec2 size, float fontSize,
                             glm::vec4 color) {
    // Starts with empty text, since the content is set through the key, and undoes Label's
    // one-line setting so long translations can wrap.
    eng::Text* label = Label(name, parent, "", anchor, position, size, fontSize, color);
    label->wrap = true;
    label->object()->AddComponent<LocalizationText>()->SetKey(key);
    return label;
}

eng::Button* Widgets::SpriteButton(const std::string& name, eng::Object* parent, const std::string& sprite,
                                   glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                                   eng::Action onClick) {
    eng::Image* image = Picture(name, parent, sprite, anchor, position, size);
    // Picture turned taps off, and a button without a raycast target would not receive them.
    image->raycastTarget = true;
    image->minimumHitSize = glm::vec2(MinTouch);
    // The button is added before TapSound, whose Awake looks for a Selectable on the same object
    // and listens to its clicks.
    auto* button = image->object()->AddComponent<eng::Button>();
    // An empty handler is not added; the caller can attach listeners to the returned button.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    image->object()->AddComponent<TapSound>()->sound = TapSoundFor(name, "");
    return button;
}

eng::Button* Widgets::BarButton(const std::string& name, eng::Object* parent, const std::string& sprite,
                                const std::string& labelKey, glm::vec2 position, glm::vec2 size,
                                eng::Action onClick) {
    eng::Button* button =
        SpriteButton(name, parent, sprite, {0.5f, 0.5f}, position, size, std::move(onClick));
    auto* image = button->object()->GetComponent<eng::Image>();
    image->type = eng::Image::Type::Sliced;
    image->border = {40.f, 44.f, 40.f, 36.f};
    // SpriteButton chose the sound from the name alone; it is chosen again now that the label key
    // is known. A bar named "OkButton" with the key "t4" changes to the cancel sound.
    button->object()->GetComponent<TapSound>()->sound = TapSoundFor(name, labelKey);
    if (!labelKey.empty())
        KeyLabel("Label", button->object(), labelKey, {0.5f, 0.5f}, {0.f, 4.f}, size - glm::vec2(24.f, 16.f),
                 32.f, White());
    return button;
}

DialogOpenClose* Widgets::Dialog(const std::string& name, eng::Object* parent, glm::vec2 frameSize,
                                 eng::Text** message, const std::string& messageKey) {
    eng::Object* root = Element(name, parent, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f});
    root->GetComponent<eng::RectTransform>()->Stretch();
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
    auto* dialog = root->AddComponent<DialogOpenClose>();
    // The 80-unit button is centred 30 units inside the frame's corner, so it reaches 10 units
    // beyond both edges; its tap area is still at least 88.
    SpriteButton("CloseButton", frame, "ButtonClose", {1.f, 1.f}, {-30.f, -30.f}, {80.f, 80.f},
                 [dialog] { dialog->Close(); });
    // For a 600 x 400 frame the message is 520 x 180 units, offset by 72 from the middle. A key
    // given without a message pointer is ignored, since no text is made.
    if (message) {
        *message = Label("Message", frame, "", {0.5f, 0.5f}, {0.f, frameSize.y * 0.18f},
                         {frameSize.x - 80.f, frameSize.y * 0.45f}, 32.f);
        (*message)->wrap = true;
        if (!messageKey.empty()) (*message)->object()->AddComponent<LocalizationText>()->SetKey(messageKey);
    }
    return dialog;
}

// Finds the frame by name, so both dialog builders must keep calling it "Frame"; DialogButton
// depends on this to place its buttons.
eng::Object* Widgets::Frame(DialogOpenClose* dialog) {
    return dialog->object()->Find("Frame");
}

eng::Object* Widgets::Stretched(const std::string& name, eng::Object* parent) {
    eng::Object* element = eng::Object::Create(name, parent);
    element->AddComponent<eng::RectTransform>()->Stretch();
    return element;
}

eng::Object* Widgets::Centred(const std::string& name, eng::Object* parent, glm::vec2 size,
                              glm::vec2 offset) {
    eng::Object* element = eng::Object::Create(name, parent);
    auto* rect = element->AddComponent<eng::RectTransform>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(offset);
    return element;
}

eng::Object* Widgets::Canvas(const std::string& name, int sortingOrder) {
    eng::Object* root = eng::Object::Create(name);
    root->AddComponent<eng::RectTransform>();
    root->AddComponent<eng::Canvas>()->sortingOrder = sortingOrder;
    return root;
}

eng::Image* Widgets::AddImage(eng::Object* element, const std::string& sprite, glm::vec4 color) {
    auto* image = element->AddComponent<eng::Image>();
    image->sprite = sprite;
    image->color = color;
    return image;
}

// No rim is added here; callers that turn the text white, such as ButtonLabel, add it themselves.
eng::Text* Widgets::AddLocalizedText(eng::Object* element, const std::string& key, float fontSize) {
    auto* text = element->AddComponent<eng::Text>();
    text->fontSize = fontSize;
    text->alignment = eng::TextAnchor::MiddleCenter;
    text->color = {0.25f, 0.18f, 0.12f, 1.f};
    element->AddComponent<LocalizationFont>();
    element->AddComponent<LocalizationText>()->SetKey(key);
    return text;
}

DialogOpenClose* Widgets::MessageDialog(const std::string& name, eng::Object* parent,
                                        const std::string& messageKey) {
    eng::Object* root = Stretched(name, parent);
    root->SetActive(false);
    eng::Object* filter = Stretched("Back Filter", root);
    filter->AddComponent<eng::CanvasGroup>();
    AddImage(filter, "", {0.f, 0.f, 0.f, 0.6f});
    eng::Object* frame = Centred("Frame", root, {600.f, 420.f});
    frame->AddComponent<eng::CanvasGroup>();
    AddImage(frame, "Art/UI/DialogFrame")->type = eng::Image::Type::Sliced;
    frame->GetComponent<eng::Image>()->border = glm::vec4(40.f);
    eng::Object* message = Centred("Message", frame, {520.f, 220.f}, {0.f, 60.f});
    AddLocalizedText(message, messageKey, 28.f);
    return root->AddComponent<DialogOpenClose>();
}

// No click handler is attached; the caller adds one to the Button on the returned object. The new
// element is a child of the dialog's frame, so offset is measured from the frame's centre.
eng::Object* Widgets::DialogButton(DialogOpenClose* dialog, const std::string& name,
                                   const std::string& labelKey, glm::vec2 offset) {
    eng::Object* button = Centred(name, Frame(dialog), {240.f, 88.f}, offset);
    AddImage(button, "Art/UI/ButtonGreen")->minimumHitSize = glm::vec2(MinTouch);
    button->AddComponent<eng::Button>();
    button->AddComponent<TapSound>()->sound = TapSoundFor(name, labelKey);
    eng::Object* label = Stretched("Label", button);
    eng::Text* text = AddLocalizedText(label, labelKey, 30.f);
    text->color = White();
    AddOutline(text);
    return button;
}

// The label key is tested first, then the name. The words in cancelNames match anywhere in the
// name and by case, so "CloseButton" and "BackgroundButton" both give the cancel sound.
std::string Widgets::TapSoundFor(const std::string& name, const std::string& labelKey) {
    // Cancel, close, back, no and later: the buttons that step back rather than forward.
    static const char* const cancelKeys[] = {"t4", "t5", "t7", "t8", "t102"};
    for (const char* key : cancelKeys)
        if (labelKey == key) return CancelSoundName;
    static const char* const cancelNames[] = {"Close", "Cancel", "Back", "Home"};
    for (const char* word : cancelNames)
        if (name.find(word) != std::string::npos) return CancelSoundName;
    // "No" is compared whole, because as a substring it would also match names such as "Notice" or
    // "Normal".
    if (name == "No" || name == "NoButton") return CancelSoundName;
    return TapSoundName;
}

// Weighs the channels by the Rec. 709 luminance factors and ignores alpha. White() gives 1.0 and
// counts as light; Ink() gives about 0.24 and does not.
bool Widgets::IsLight(glm::vec4 color) {
    return 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b > 0.6f;
}

void Widgets::AddOutline(eng::Text* text) {
    text->outlineColor = Rim();
    text->outlineWidth = 2.5f;
}

// An existing TapSound is reused, because a second one would also listen to the button and play
// twice per tap. An object without an image keeps its tap area but still gets the sound.
void Widgets::Tappable(eng::Object* button, const std::string& labelKey) {
    if (auto* image = button->GetComponent<eng::Image>()) image->minimumHitSize = glm::vec2(MinTouch);
    auto* sound = button->GetComponent<TapSound>();
    if (!sound) sound = button->AddComponent<TapSound>();
    sound->sound = TapSoundFor(button->name(), labelKey);
}

eng::Text* Widgets::ButtonLabel(eng::Object* button, const std::string& labelKey, float fontSize) {
    eng::Text* text = AddLocalizedText(Stretched("Label", button), labelKey, fontSize);
    text->color = White();
    AddOutline(text);
    return text;
}
