/*
 * Holds the contact form's behaviour: it fills the widgets, checks the typed account and composes
 * a mailto link. Initialize renews texts and categories each time the form opens, while
 * _dropDownIndex carries the chosen category across. OpenMailer takes the address from
 * ReplyAddress, adds the composed subject and body, escapes the parts and hands the link to the
 * platform. A refused account ends that path and swaps the normal line for the error line until
 * DelayProcess swaps them back.
 */
#include "screens/ContactManagerBase.h"

#include "engine/core/Object.h"
#include "engine/data/Prefs.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "online/User.h"
#include "save/SaveData.h"
#include "uikit/DialogOpenClose.h"

namespace Orrin {

namespace {

constexpr const char* LineBreak = "\n";

void Show(eng::Text* text, bool shown) {
    if (text) text->object()->SetActive(shown);
}

}  // namespace

std::string ContactManagerBase::MailAddressKey() const {
    return "Orrin.ContactManagerBase.MailAddressKey";
}

std::string ContactManagerBase::MailAddress() const {
    return eng::Prefs::Current().GetString(MailAddressKey(), _mailAddressDfault);
}

void ContactManagerBase::SetMailAddress(const std::string& address) {
    eng::Prefs::Current().SetString(MailAddressKey(), address);
}

std::string ContactManagerBase::GenerateId() const {
    return User::GenerateId().value_or("");
}

std::string ContactManagerBase::PublicId() const {
    return SaveData::PublicId();
}

void ContactManagerBase::Open() {
    // Comes before the window shows, which also takes away an error line left from an earlier
    // visit.
    Initialize();
    if (window) window->Open();
}

void ContactManagerBase::Initialize() {
    if (_descriptionText) _descriptionText->text = DescriptionText();
    if (_exampleMailAddressText) _exampleMailAddressText->text = ExampleMailAddress();
    if (_errorText) {
        _errorText->text = ErrorText();
        Show(_errorText, false);
        Show(_normalText, true);
    }
    SetDropDown();
}

void ContactManagerBase::ErrorGmail() {
    // While the error is on show, further taps neither start a second DelayProcess nor lengthen
    // the first.
    if (!_errorText || _errorText->object()->activeSelf()) return;
    Show(_errorText, true);
    Show(_normalText, false);
    StartRoutine(DelayProcess());
}

eng::Routine ContactManagerBase::DelayProcess() {
    co_await eng::WaitGameSeconds(ErrorSeconds);
    DelayProcessThread();
}

void ContactManagerBase::DelayProcessThread() {
    Show(_errorText, false);
    Show(_normalText, true);
}

std::string ContactManagerBase::ReplyAddress() {
    if (!_gmailInputField || !_exampleMailAddressText) {
        ErrorGmail();
        return "";
    }
    std::string account = _gmailInputField->text();
    // Text equal to the example line counts as not filled in, just like an empty field.
    if (account.empty() || account == _exampleMailAddressText->text) {
        ErrorGmail();
        return "";
    }
    const size_t at = account.find('@');
    // An "@" in first place leaves no account name, so "@gmail.com" alone is refused.
    if (at == 0) {
        ErrorGmail();
        return "";
    }
    if (at != std::string::npos) account.resize(at);
    const std::string address = account + MailDomain();
    _gmailInputField->SetText(address);
    return address;
}

std::string ContactManagerBase::SelectedCaption() const {
    if (!_dropdown) return "";
    // The caption on show wins over the option list; without a caption, an index outside the
    // options gives an empty text.
    if (_dropdown->captionText) return _dropdown->captionText->text;
    const auto& options = _dropdown->options();
    const int index = _dropdown->value();
    return index >= 0 && index < static_cast<int>(options.size()) ? options[static_cast<size_t>(index)].text
                                                                  : "";
}

std::string ContactManagerBase::ComposeSubject() const {
    std::string subject = ProductName();
    if (_dropdown) subject += " 【" + SelectedCaption() + "】";
    return subject;
}

std::string ContactManagerBase::ComposeBody(const std::string& replyAddress) const {
    std::string opening;
    const std::string caption = SelectedCaption();
    // Matches by label text, not by index. If no label equals the caption, the opening stays empty
    // and the mail starts with blank lines.
    for (const CategoryPair& pair : Category()) {
        if (pair.first == caption) {
            opening = pair.second;
            break;
        }
    }
    const std::string publicId = PublicId();
    const std::string n = LineBreak;
    return opening + n + n + Caution() + n + n +                                       //
           "Gmail    : " + replyAddress + n +                                          //
           "ID       : " + (publicId.empty() ? std::string("null ") : publicId) + n +  //
           "Ver      : " + eng::Services().device->AppVersion() + n +                  //
           "OS       : " + eng::Services().device->OperatingSystem() + n +             //
           "Device   : " + eng::Services().device->Model() + n +                       //
           "Language : " + eng::Services().device->SystemLanguage() + n;
}

std::string ContactManagerBase::EscapeDataString(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that c >> 4 stays within 0 to 15 for bytes of 128 and above. The UTF-8 bytes of
    // "é", C3 and A9, become "%C3%A9".
    for (const unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

void ContactManagerBase::OpenMailer() {
    const std::string reply = ReplyAddress();
    // ReplyAddress has called ErrorGmail itself before it returns an empty text.
    if (reply.empty()) return;
    const std::string recipient = MailAddress();
    if (recipient.empty()) return;
    // The recipient is escaped too (all but its "@"), so a stored address can only ever name a recipient.
    std::string to = EscapeDataString(recipient);
    // A "%" in the address has already become "%25", so a literal "%40" reads "%2540" here and is
    // not turned into an "@".
    for (size_t at = to.find("%40"); at != std::string::npos; at = to.find("%40", at + 1))
        to.replace(at, 3, "@");
    eng::Services().links->Open("mailto:" + to + "?subject=" + EscapeDataString(ComposeSubject()) +
                                "&body=" + EscapeDataString(ComposeBody(reply)));
}

void ContactManagerBase::OnValueChangedDropDown(int) {
    ChangeDropDown();
}

void ContactManagerBase::OnValueChangedInputField(const std::string&) {}

void ContactManagerBase::SetDropDown() {
    SetDropDown(Category());
}

void ContactManagerBase::SetDropDown(const std::vector<CategoryPair>& category) {
    if (!_dropdown) return;
    std::vector<std::string> labels;
    for (const CategoryPair& pair : category) labels.push_back(pair.first);
    // Initialize runs at every opening, so without this the categories would pile up.
    _dropdown->ClearOptions();
    _dropdown->AddOptions(labels);
    // Set after the options exist, so the index has an entry to point at, and without notifying,
    // since this restores a choice and is not a new one.
    _dropdown->SetValueWithoutNotify(_dropDownIndex);
    // SelectedCaption reads the caption first, so the caption has to follow the value just set.
    _dropdown->RefreshShownValue();
}

void ContactManagerBase::ChangeDropDown() {
    if (_dropdown) _dropDownIndex = _dropdown->value();
}

}  // namespace Orrin
