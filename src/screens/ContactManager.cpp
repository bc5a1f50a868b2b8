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

eng::Dropdown* CategoryChoice(eng::Object* frame) {
    const glm::vec2 size{480.f, 80.f};
    eng::Image* back = Widgets::Picture("CategoryDropdown", frame, "ButtonGrey", Middle, {0.f, 120.f}, size);
    back->raycastTarget = true;
    back->minimumHitSize = glm::vec2(Widgets::MinTouch);
    auto* dropdown = back->object()->AddComponent<eng::Dropdown>();
    back->object()->AddComponent<TapSound>();
    dropdown->captionText =
        Widgets::Label("Label", back->object(), "", Middle, {}, size, 30.f, Widgets::White());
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
    dropdown->itemHeight = size.y;
    return dropdown;
}

eng::InputField* AccountInput(eng::Object* frame) {
    eng::Image* back =
        Widgets::Picture("GmailInputField", frame, "ButtonGrey", Middle, {0.f, 0.f}, {480.f, 80.f});
    back->raycastTarget = true;
    back->minimumHitSize = glm::vec2(Widgets::MinTouch);
    Widgets::Label("Text", back->object(), "", Middle, {}, {460.f, 72.f}, 30.f, Widgets::White());
    auto* field = back->object()->AddComponent<eng::InputField>();
    field->SetCharacterLimit(64);
    return field;
}

}  // namespace

ContactManager* ContactManager::Create(eng::Object* canvas) {
    DialogOpenClose* window = Widgets::Dialog("ContactWindow", canvas, {640.f, 760.f});
    eng::Object* frame = Widgets::Frame(window);
    auto* manager = window->object()->AddComponent<ContactManager>();
    manager->_mailAddressDfault = SupportMailAddress;
    manager->window = window;
    Widgets::KeyLabel("Title", frame, "t34", Middle, {0.f, 320.f}, {500.f, 70.f}, 44.f);
    manager->_descriptionText =
        Widgets::Label("Description", frame, "", Middle, {0.f, 225.f}, {560.f, 120.f}, 26.f);
    manager->_descriptionText->wrap = true;
    manager->_dropdown = CategoryChoice(frame);
    manager->_gmailInputField = AccountInput(frame);
    manager->_exampleMailAddressText =
        Widgets::Label("ExampleMailAddress", frame, "", Middle, {0.f, -70.f}, {560.f, 50.f}, 24.f);
    manager->_normalText =
        Widgets::Label("NormalText", frame, "", Middle, {0.f, -130.f}, {560.f, 50.f}, 24.f);
    manager->_errorText = Widgets::Label("ErrorText", frame, "", Middle, {0.f, -130.f}, {560.f, 50.f}, 24.f,
                                         {0.8f, 0.1f, 0.1f, 1.f});
    manager->_errorText->object()->SetActive(false);
    Widgets::BarButton("SendButton", frame, "ButtonGreen", "t118", {0.f, -250.f}, {420.f, 96.f},
                       [manager] { manager->OpenMailer(); });
    manager->_dropdown->onValueChanged.AddListener(
        [manager](int index) { manager->OnValueChangedDropDown(index); });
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

std::vector<ContactManager::CategoryPair> ContactManager::Category() const {
    return {{Localization::GetText("t25"), Localization::GetText("t122")},
            {Localization::GetText("t124"), Localization::GetText("t125")},
            {Localization::GetText("t26"), Localization::GetText("t123")}};
}
