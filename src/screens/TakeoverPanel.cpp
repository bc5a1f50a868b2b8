/*
 * Lets the player register, change or load a link ID and password through server requests. Open
 * fetches the link state once and keeps it in json, and Initialize picks the page from menu and
 * json. Each page has two input checks, and its button works only while both hold. Pressing that
 * button stores the pending command and opens a confirm window; ClickConfirm sends the command and
 * OnCommandReply reads the same stored value to interpret the answer. Every request passes through
 * Send, which handles the loading panel and the retry.
 */
#include "screens/TakeoverPanel.h"

#include <functional>
#include <utility>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "online/JsonController.h"
#include "online/Url.h"
#include "online/User.h"
#include "screens/TakeoverPanelView.h"
#include "uikit/DialogOpenClose.h"
#include "uikit/LoadingPanel.h"
#include "uikit/Localization.h"
#include "uikit/SceneChange.h"
#include "uikit/TextFormat.h"

namespace {

const glm::vec4 Gray{0.6f, 0.6f, 0.6f, 1.f};
const glm::vec4 White{1.f, 1.f, 1.f, 1.f};

std::string GenerateId() {
    // A missing ID becomes an empty string, which OnLinkJson takes as having no account.
    return Orrin::User::GenerateId().value_or("");
}

void SetActive(const std::vector<eng::Object*>& objects, bool active) {
    for (eng::Object* object : objects)
        if (object) object->SetActive(active);
}

void Clear(eng::InputField* field) {
    if (field) field->SetText("");
}

std::string TextOf(const eng::InputField* field) {
    // A missing field reads as empty, and Acceptable turns that down.
    return field ? field->text() : std::string();
}

// The failure reasons a change or a load can come back with, by the server's result code.
std::string ChangeReason(int result) {
    // A code without a case gives an empty reason, so the message is still shown, only with
    // nothing filled in.
    switch (result) {
        case 1:
            return Localization::GetText("t105");
        case 2:
            return Localization::GetText("t99");
        case 4:
            return Localization::GetText("t55");
        default:
            return "";
    }
}

std::string LoadReason(int result) {
    // Codes 1 and 2 read the same as for a change, while 3 has a text only here and 4 only there.
    switch (result) {
        case 1:
            return Localization::GetText("t105");
        case 2:
            return Localization::GetText("t99");
        case 3:
            return Localization::GetText("t106");
        default:
            return "";
    }
}

}  // namespace

bool TakeoverPanel::Acceptable(const std::string& input) {
    if (input.empty()) return false;
    // The length comes from the UTF-8 helper and not from the byte count, so a letter stored in
    // several bytes does not use up several places. Both limits are inclusive.
    const size_t length = eng::Utf8::Length(input);
    return length >= static_cast<size_t>(minInput) && length <= static_cast<size_t>(maxInput);
}

void TakeoverPanel::SetCheckRegisterId(bool value) {
    checkRegisterId_ = value;
    // Both setters of a page work out the button from both flags, so the two checks may finish in
    // either order. The change and load pairs follow the same pattern.
    if (registerButton) registerButton->SetInteractable(checkRegisterId_ && checkRegisterPassword_);
}

void TakeoverPanel::SetCheckRegisterPassword(bool value) {
    checkRegisterPassword_ = value;
    if (registerButton) registerButton->SetInteractable(checkRegisterId_ && checkRegisterPassword_);
}

void TakeoverPanel::SetCheckChangeInput1(bool value) {
    // These two flags serve both change tabs. On the ID tab the fields are the new ID and the
    // password; on the password tab they are the current and the new password.
    checkChangeInput1_ = value;
    if (changeButton) changeButton->SetInteractable(checkChangeInput1_ && checkChangeInput2_);
}

void TakeoverPanel::SetCheckChangeInput2(bool value) {
    checkChangeInput2_ = value;
    if (changeButton) changeButton->SetInteractable(checkChangeInput1_ && checkChangeInput2_);
}

void TakeoverPanel::SetCheckLoadId(bool value) {
    checkLoadId_ = value;
    // The load checks concern length alone. Whether ID and password belong together is known only
    // from the reply.
    if (loadButton) loadButton->SetInteractable(checkLoadId_ && checkLoadPassword_);
}

void TakeoverPanel::SetCheckLoadPassword(bool value) {
    checkLoadPassword_ = value;
    if (loadButton) loadButton->SetInteractable(checkLoadId_ && checkLoadPassword_);
}

void TakeoverPanel::Send(const std::string& action, std::vector<std::string> fields,
                         std::function<void(const TakeoverJson&)> success) {
    // The parameters are one flat list of names and values in turn, so callers must pass fields in
    // pairs.
    Orrin::Json::JsonParameters parameters{"generate_id", GenerateId()};
    // Copied and not moved, because the failure handler below still needs the fields for a retry.
    for (const std::string& field : fields) parameters.push_back(field);
    LoadingPanel::OpenLoad();
    // The reply may arrive after the panel is gone. The loading panel is closed in any case, but
    // success runs only while this reference holds, which matters because the callers' handlers
    // capture a plain this.
    eng::Ref<TakeoverPanel> self = this;
    auto done = [self, success](const TakeoverJson& reply) {
        LoadingPanel::CloseLoad();
        if (self) success(reply);
    };
    // A failed request leaves the panel as it was; the error dialog's retry sends the same request again.
    auto failed = [self, action, fields = std::move(fields), success] {
        LoadingPanel::CloseLoad();
        LoadingPanel::OpenError([self, action, fields, success] {
            // A retry goes through Send from the start, so it reads the generated ID again and
            // reopens the loading panel.
            if (self) self->Send(action, fields, success);
        });
    };
    Orrin::Json::JsonController<TakeoverJson>(Orrin::Url::Instance().Takeover(action), std::move(done),
                                              std::move(failed), std::move(parameters));
}

void TakeoverPanel::Open() {
    // A kept reply opens the window at once without a request. Registering or a successful change
    // replaces it, so the next opening shows the new state.
    if (json) {
        OnLinkJson(*json);
        return;
    }
    // The window stays closed until the answer is here; if the request fails, only the error
    // dialog appears.
    Send("GetLinkJson", {}, [this](const TakeoverJson& reply) { OnLinkJson(reply); });
}

void TakeoverPanel::OnLinkJson(const TakeoverJson& reply) {
    json = reply;
    // Without an account there is nothing to register or change, so the tabs are hidden and the
    // load page is the only one shown.
    const bool hasAccount = !GenerateId().empty();
    if (tabContent) tabContent->SetActive(hasAccount);
    menu = hasAccount ? Menu::Register : Menu::Link;
    // Starting on the ID tab also fills the current ID label, which both change commands read
    // later.
    changeMenu = ChangeMenu::Id;
    if (mainWindow) mainWindow->Open();
    Initialize();
}

std::string TakeoverPanel::CurrentId() const {
    // The ID is taken from the label that ShowChangePage fills on the ID tab. The password tab has
    // no field for it and relies on that label too.
    return currentIdText ? currentIdText->text : std::string();
}

void TakeoverPanel::Initialize() {
    // A tab's place in the list has to match its value in Menu, as it does for the change tabs and
    // ChangeMenu.
    for (size_t i = 0; i < tabImages.size(); ++i)
        if (tabImages[i]) tabImages[i]->color = static_cast<int>(i) == static_cast<int>(menu) ? White : Gray;
    if (menu == Menu::Link) {
        // An account with a stored link ID gets the change page, and one without gets the register
        // page. The tests run from the outside in, so link_id is read only when json and takeover
        // both exist.
        ShowLoadPage();
    } else if (!json || !json->takeover || json->takeover->link_id.empty()) {
        ShowRegisterPage();
    } else {
        ShowChangePage();
    }
}

void TakeoverPanel::ShowPages(bool registerPage, bool changePage, bool loadPage) {
    SetActive(registerObjects, registerPage);
    SetActive(changeObjects, changePage);
    if (loadObject) loadObject->SetActive(loadPage);
}

void TakeoverPanel::ShowRegisterPage() {
    ShowPages(true, false, false);
    if (menuButtonText) Localization::SetLocalizationText("t50", menuButtonText);
    // The fields are emptied here, so the checks must fall with them; otherwise the button would
    // stay usable over empty input.
    SetCheckRegisterId(false);
    SetCheckRegisterPassword(false);
    Clear(registerIdInputField);
    Clear(registerPasswordInputField);
    if (registerIdInputText) registerIdInputText->text.clear();
}

void TakeoverPanel::ShowChangePage() {
    ShowPages(false, true, false);
    if (menuButtonText) Localization::SetLocalizationText("t59", menuButtonText);
    Clear(changeInputField1);
    Clear(changeInputField2);
    if (changeInputText) changeInputText->text.clear();
    SetCheckChangeInput1(false);
    SetCheckChangeInput2(false);
    for (size_t i = 0; i < tabGroups.size(); ++i)
        if (tabGroups[i])
            tabGroups[i]->alpha = static_cast<int>(i) == static_cast<int>(changeMenu) ? 1.f : 0.7f;
    if (currentIdObject) currentIdObject->SetActive(changeMenu == ChangeMenu::Id);
    const bool id = changeMenu == ChangeMenu::Id;
    // Reads json without a test of its own. Initialize has already made sure that it holds a
    // takeover entry, so this page must be shown through there.
    if (id && currentIdText) currentIdText->text = json->takeover->link_id;
    // Passwords are typed hidden; a new ID is shown as typed.
    if (changeInputField1)
        changeInputField1->SetContentType(id ? eng::InputContentType::Standard
                                             : eng::InputContentType::Password);
    if (changeLabel1) Localization::SetLocalizationText(id ? "t61" : "t104", changeLabel1);
    if (changeLabel2) Localization::SetLocalizationText(id ? "t62" : "t53", changeLabel2);
}

void TakeoverPanel::ShowLoadPage() {
    ShowPages(false, false, true);
    Clear(loadIdInputField);
    Clear(loadPasswordInputField);
    SetCheckLoadId(false);
    SetCheckLoadPassword(false);
}

void TakeoverPanel::ClickTab(int id) {
    // A tap on the open tab is ignored because Initialize empties the fields and would wipe what
    // was typed. The range test keeps the cast within the two tabs.
    if (id == static_cast<int>(menu) || (id != 0 && id != 1)) return;
    menu = static_cast<Menu>(id);
    Initialize();
}

void TakeoverPanel::ClickChangeTab(int id) {
    if (id == static_cast<int>(changeMenu) || (id != 0 && id != 1)) return;
    // Both change tabs use the same input fields, so switching between them clears the input
    // through Initialize.
    changeMenu = static_cast<ChangeMenu>(id);
    Initialize();
}

void TakeoverPanel::CheckLinkId(const std::string& id, eng::Text* status,
                                void (TakeoverPanel::*setCheck)(bool)) {
    // The caller passes the setter to use, which lets the register page and the change page share
    // this request.
    Send("CheckLinkId", {"link_id", id}, [this, status, setCheck](const TakeoverJson& reply) {
        // Only result 0 means that the ID can be taken. A failed request never gets here, so it
        // changes neither the check nor the text.
        const bool free = reply.result == 0;
        (this->*setCheck)(free);
        if (status) status->text = Localization::GetText(free ? "t54" : "t55");
    });
}

void TakeoverPanel::EndInputId() {
    const std::string id = TextOf(registerIdInputField);
    // An ID of the wrong length is turned down on the spot and costs no request.
    if (!Acceptable(id)) {
        if (registerIdInputText) registerIdInputText->text = Localization::GetText("t56");
        SetCheckRegisterId(false);
        return;
    }
    CheckLinkId(id, registerIdInputText, &TakeoverPanel::SetCheckRegisterId);
}

void TakeoverPanel::EndInputPassword() {
    // A password is judged by its length alone, so no request is needed.
    SetCheckRegisterPassword(Acceptable(TextOf(registerPasswordInputField)));
}

void TakeoverPanel::ClickRegister() {
    Confirm("t95", Command::Register);
}

void TakeoverPanel::EndInputChange1() {
    const std::string first = TextOf(changeInputField1);
    if (changeMenu == ChangeMenu::Password) {
        // The current and the new password must differ, so each is compared with the other field.
        SetCheckChangeInput1(Acceptable(first) && first != TextOf(changeInputField2));
        return;
    }
    // Tested ahead of the length and the server, so that entering the current ID again gets its
    // own message.
    if (first == CurrentId()) {
        if (changeInputText) changeInputText->text = Localization::GetText("t97");
        SetCheckChangeInput1(false);
    } else if (!Acceptable(first)) {
        if (changeInputText) changeInputText->text = Localization::GetText("t56");
        SetCheckChangeInput1(false);
    } else {
        CheckLinkId(first, changeInputText, &TakeoverPanel::SetCheckChangeInput1);
    }
}

void TakeoverPanel::EndInputChange2() {
    const std::string second = TextOf(changeInputField2);
    if (changeMenu == ChangeMenu::Password) {
        SetCheckChangeInput2(Acceptable(second) && second != TextOf(changeInputField1));
        // The two passwords are compared both ways, so the first check follows the second input too.
        const std::string first = TextOf(changeInputField1);
        // With the same text in both fields neither check holds; once the second is changed to
        // another acceptable text, both become true here.
        SetCheckChangeInput1(Acceptable(first) && first != second);
        return;
    }
    // On the ID tab this field is the password, so only its length counts.
    SetCheckChangeInput2(Acceptable(second));
}

void TakeoverPanel::ClickChange() {
    // The tab that is open at the tap decides which of the two commands is stored.
    Confirm("t96", changeMenu == ChangeMenu::Id ? Command::ChangeId : Command::ChangePassword);
}

void TakeoverPanel::EndInputLoadId() {
    SetCheckLoadId(Acceptable(TextOf(loadIdInputField)));
}

void TakeoverPanel::EndInputLoadPassword() {
    SetCheckLoadPassword(Acceptable(TextOf(loadPasswordInputField)));
}

void TakeoverPanel::ClickLoad() {
    Confirm("t100", Command::Load);
}

void TakeoverPanel::Confirm(const std::string& key, Command pending) {
    // Kept in a member because it is needed twice more, when the confirm button is pressed and
    // when the reply arrives.
    command = pending;
    if (confirmText) Localization::SetLocalizationText(key, confirmText);
    if (confirmWindow) confirmWindow->Open();
}

void TakeoverPanel::ClickConfirm() {
    // One handler serves all four commands and tells them apart by the stored command.
    auto reply = [this](const TakeoverJson& answer) { OnCommandReply(answer); };
    switch (command) {
        case Command::Register:
            Send("Register",
                 {"link_id", TextOf(registerIdInputField), "password", TextOf(registerPasswordInputField)},
                 reply);
            break;
        // The old ID comes from the label, the new one from the first field and the password from
        // the second.
        case Command::ChangeId:
            Send("ChangeLinkId",
                 {"link_id", CurrentId(), "new_link_id", TextOf(changeInputField1), "password",
                  TextOf(changeInputField2)},
                 reply);
            break;
        // Here the first field is the current password and the second the new one; the ID again
        // comes from the label.
        case Command::ChangePassword:
            Send("ChangePassword",
                 {"link_id", CurrentId(), "password", TextOf(changeInputField1), "new_password",
                  TextOf(changeInputField2)},
                 reply);
            break;
        case Command::Load:
            Send("Load", {"link_id", TextOf(loadIdInputField), "password", TextOf(loadPasswordInputField)},
                 reply);
            break;
    }
}

void TakeoverPanel::OnCommandReply(const TakeoverJson& reply) {
    // Closed for success and refusal alike, before the result window opens.
    if (confirmWindow) confirmWindow->Close();
    switch (command) {
        case Command::Register:
            // Keeping the reply lets the next opening work from it without asking the server
            // again.
            json = reply;
            if (mainWindow) mainWindow->Close();
            ShowResult(Localization::GetText("t57"));
            break;
        case Command::ChangeId:
        case Command::ChangePassword:
            // Zero and below count as success, and positive codes name a reason. After a refusal
            // the kept json and the main window stay as they were, so the player can correct the
            // input.
            if (reply.result <= 0) {
                json = reply;
                if (mainWindow) mainWindow->Close();
                ShowResult(Localization::GetText("t69"));
            } else {
                ShowResult(TextFormat::Apply(Localization::GetText("t98"), {ChangeReason(reply.result)}));
            }
            break;
        case Command::Load:
            // Remembered for ClickResult, which runs later, when the player closes the result
            // window.
            successLoad = reply.result <= 0;
            if (successLoad) {
                if (mainWindow) mainWindow->Close();
                ShowResult(Localization::GetText("t71"));
            } else {
                ShowResult(TextFormat::Apply(Localization::GetText("t101"), {LoadReason(reply.result)}));
            }
            break;
    }
}

void TakeoverPanel::ShowResult(const std::string& text) {
    if (resultText) resultText->text = text;
    if (resultWindow) resultWindow->Open();
}

void TakeoverPanel::ClickResult() {
    // The command is tested as well, because successLoad keeps the value of the last load while
    // other commands run. After a successful load the scene changes and the result window is left
    // open.
    if (command == Command::Load && successLoad) {
        SceneChange::FadeInOut("Load");
        return;
    }
    if (resultWindow) resultWindow->Close();
}

TakeoverPanel* TakeoverPanel::Create(eng::Object* canvas) {
    eng::Object* holder = eng::Object::Create("TakeoverPanel", canvas);
    auto* panel = holder->AddComponent<TakeoverPanel>();
    // The view builder creates the widgets and connects them to the panel. Nothing is asked of the
    // server until Open.
    TakeoverPanelView::Build(*panel, canvas);
    return panel;
}
