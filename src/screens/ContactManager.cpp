/*
 * Builds the contact form's widgets in code and wires them into the fields the base class works
 * on. Create makes the window and its texts, dropdown and input, then hooks up the send button and
 * the dropdown's listener, and ends with Initialize. The text overrides look their keys up at each
 * call, so the base class fetches them afresh whenever it fills the form or composes a mail.
 */
#include "screens/ContactManager.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "uikit/DialogOpenClose.h"
#include "uikit/Localization.h"
#include "uikit/TapSound.h"
#include "uikit/Widgets.h"

namespace {

const glm::vec2 Middle{0.5f, 0.5f};

constexpr float FieldWidth = 500.f;

// A field's name, above it at its left edge.
void Caption(const std::string& name, eng::Object* frame, const std::string& key, float y) {
    eng::Text* caption =
        Widgets::KeyLabel(name, frame, key, Middle, {0.f, y}, {FieldWidth - 20.f, 40.f}, 26.f);
    caption->alignment = eng::TextAnchor::MiddleLeft;
}

eng::Dropdown* CategoryChoice(eng::Object* frame) {
    const glm::vec2 size{FieldWidth, 80.f};
    eng::Image* back = Widgets::Picture("CategoryDropdown", frame, "ButtonBlue", Middle, {0.f, 70.f}, size);
    back->raycastTarget = true;
    back->minimumHitSize = glm::vec2(Widgets::MinTouch);
    auto* dropdown = back->object()->AddComponent<eng::Dropdown>();
    back->object()->AddComponent<TapSound>();
    // With centred pivots the label, 400 wide and moved 20 to the left, spans -220 to 180. The
    // arrow, 48 wide and centred at 206, starts at 182, so a long category name has its own room
    // beside it.
    dropdown->captionText = Widgets::Label("Label", back->object(), "", Middle, {-20.f, 0.f},
                                           {size.x - 100.f, size.y}, 30.f, Widgets::White());
    Widgets::AddOutline(dropdown->captionText.Get());
    // The mark that says a list opens here.
    eng::Text* mark = Widgets::Label("Arrow", back->object(), "▼", {1.f, 0.5f}, {-44.f, 0.f}, {48.f, 48.f},
                                     26.f, Widgets::White());
    Widgets::AddOutline(mark);
    // Placed one row height, 80, below the control. The list and its item are created inactive
    // because they are patterns handed to the dropdown, not rows to be seen as they stand.
    eng::Object* list = Widgets::Element("Template", back->object(), Middle, {0.f, -size.y}, size);
    list->SetActive(false);
    eng::Image* item = Widgets::Picture("Item", list, "ButtonBlue", Middle, {}, size);
    item->raycastTarget = true;
    item->minimumHitSize = glm::vec2(Widgets::MinTouch);
    item->object()->AddComponent<eng::Button>();
    item->object()->AddComponent<TapSound>();
    Widgets::Label("Item Label", item->object(), "", Middle, {}, size, 30.f, Widgets::White());
    item->object()->SetActive(false);
    dropdown->list = list;
    dropdown->itemTemplate = item->object();
    // Has to match the height of the item picture above, or the rows would overlap or leave gaps.
    dropdown->itemHeight = size.y;
    return dropdown;
}

eng::InputField* AccountInput(eng::Object* frame) {
    eng::Image* back = Widgets::Sliced("GmailInputField", frame, "PanelInset", Middle, {0.f, -75.f},
                                       {FieldWidth, 80.f}, glm::vec4(28.f));
    back->raycastTarget = true;
    back->minimumHitSize = glm::vec2(Widgets::MinTouch);
    eng::Text* text = Widgets::Label("Text", back->object(), "", Middle, {}, {FieldWidth - 40.f, 64.f}, 30.f);
    auto* field = back->object()->AddComponent<eng::InputField>();
    field->textComponent = text;
    field->targetGraphic = back;
    field->SetCharacterLimit(64);
    return field;
}

}  // namespace

ContactManager* ContactManager::Create(eng::Object* canvas) {
    DialogOpenClose* window = Widgets::Dialog("ContactWindow", canvas, {640.f, 760.f});
    eng::Object* frame = Widgets::Frame(window);
    auto* manager = window->object()->AddComponent<ContactManager>();
    // The fallback that MailAddress uses while no address is stored under this class's own key.
    manager->_mailAddressDfault = SupportMailAddress;
    manager->window = window;
    Widgets::KeyLabel("Title", frame, "t34", Middle, {0.f, 320.f}, {500.f, 70.f}, 44.f);
    manager->_descriptionText =
        Widgets::Label("Description", frame, "", Middle, {0.f, 225.f}, {560.f, 110.f}, 26.f);
    manager->_descriptionText->wrap = true;
    Caption("CategoryCaption", frame, "t132", 135.f);
    manager->_dropdown = CategoryChoice(frame);
    Caption("AccountCaption", frame, "t133", -10.f);
    manager->_gmailInputField = AccountInput(frame);
    manager->_exampleMailAddressText =
        Widgets::Label("ExampleMailAddress", frame, "", Middle, {0.f, -135.f}, {560.f, 40.f}, 24.f);
    // Shares its place with the error line below, so just one of the two may be active at a time;
    // ErrorGmail and DelayProcessThread swap them.
    manager->_normalText =
        Widgets::Label("NormalText", frame, "", Middle, {0.f, -180.f}, {560.f, 40.f}, 24.f);
    manager->_errorText = Widgets::Label("ErrorText", frame, "", Middle, {0.f, -180.f}, {560.f, 40.f}, 24.f,
                                         {0.75f, 0.08f, 0.08f, 1.f});
    manager->_errorText->object()->SetActive(false);
    // The callback keeps a raw pointer, which relies on the manager, a component of the window,
    // living as long as the button in that window's frame.
    Widgets::BarButton("SendButton", frame, "ButtonGreen", "t118", {0.f, -275.f}, {420.f, 96.f},
                       [manager] { manager->OpenMailer(); });
    // Keeps _dropDownIndex in step with the player's choice, which SetDropDown needs to put the
    // choice back after it has rebuilt the options.
    manager->_dropdown->onValueChanged.AddListener(
        [manager](int index) { manager->OnValueChangedDropDown(index); });
    // Must follow the assignments above: Initialize passes over null widgets without a word, so an
    // earlier call would leave the texts blank and the dropdown without options.
    manager->Initialize();
    return manager;
}

std::string ContactManager::DescriptionText() const {
    return Localization::GetText("t23");
}

std::string ContactManager::ErrorText() const {
    return Localization::GetText("t126");
}

std::string ContactManager::ExampleMailAddress() const {
    return Localization::GetText("t24") + ":" + ExampleAccount + MailDomain();
}

std::string ContactManager::Caution() const {
    return "--------- " + Localization::GetText("t117") + " ---------";
}

// ComposeBody finds a pair by its label text and takes the first match, so two labels that read
// the same in one language would share an opening line. The order counts too, because
// _dropDownIndex is a position in this list.
std::vector<ContactManager::CategoryPair> ContactManager::Category() const {
    return {{Localization::GetText("t25"), Localization::GetText("t122")},
            {Localization::GetText("t124"), Localization::GetText("t125")},
            {Localization::GetText("t26"), Localization::GetText("t123")}};
}
