#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace eng {
class Dropdown;
class InputField;
class Text;
}  // namespace eng
class DialogOpenClose;

namespace Orrin {

// The contact form: a category, the player's mail account and the device's details, composed into a
// support mail the device's mail app opens. The game itself sends nothing. Subclasses supply the texts.
class ContactManagerBase : public eng::Component {
  public:
    // A category: its label in the choice and the mail's opening line.
    using CategoryPair = std::pair<std::string, std::string>;

    std::string _mailAddressDfault;
    DialogOpenClose* window = nullptr;
    eng::Dropdown* _dropdown = nullptr;
    eng::InputField* _gmailInputField = nullptr;
    eng::Text* _descriptionText = nullptr;
    eng::Text* _exampleMailAddressText = nullptr;
    eng::Text* _normalText = nullptr;
    eng::Text* _errorText = nullptr;
    int _dropDownIndex = 0;
    int _nowSelectToggleIndex = 0;

    // How long the error line stays before the normal line comes back.
    static constexpr float ErrorSeconds = 2.f;

    virtual std::string MailAddressKey() const;
    // The recipient: the stored one, else _mailAddressDfault.
    virtual std::string MailAddress() const;
    virtual void SetMailAddress(const std::string& address);
    virtual std::string DescriptionText() const { return ""; }
    virtual std::string ErrorText() const { return ""; }
    virtual std::string ExampleMailAddress() const { return ""; }
    virtual std::string GenerateId() const;
    virtual std::string PublicId() const;
    virtual std::string Caution() const { return ""; }
    virtual std::vector<CategoryPair> Category() const { return {}; }
    // The domain put after the player's account name, with its "@".
    virtual std::string MailDomain() const { return "@gmail.com"; }
    virtual std::string ProductName() const { return "Boardwright"; }

    virtual void Open();
    virtual void Initialize();
    virtual void ErrorGmail();
    virtual eng::Routine DelayProcess();
    virtual void DelayProcessThread();
    virtual void OpenMailer();
    virtual void OnValueChangedDropDown(int index);
    virtual void OnValueChangedInputField(const std::string& text);
    virtual void SetDropDown();
    virtual void SetDropDown(const std::vector<CategoryPair>& category);
    virtual void ChangeDropDown();

    // The mail's subject and body for a reply address, as OpenMailer writes them before escaping.
    std::string ComposeSubject() const;
    std::string ComposeBody(const std::string& replyAddress) const;
    // Every byte except letters, digits and "-_.~" as "%XX".
    static std::string EscapeDataString(const std::string& text);

  protected:
    std::string SelectedCaption() const;
    // The reply address from the input field, or empty (after showing the error) when it is unusable.
    std::string ReplyAddress();
};

}  // namespace Orrin
