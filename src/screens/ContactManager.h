#pragma once

#include "screens/ContactManagerBase.h"

namespace eng {
class Object;
}

// The game's contact form, with its texts from the localization table.
class ContactManager : public Orrin::ContactManagerBase {
  public:
    // Where support mail goes unless another address is stored.
    static constexpr const char* SupportMailAddress = "support@boardwright.example";
    // The example account shown beside the input.
    static constexpr const char* ExampleAccount = "example";

    // Builds the form (hidden) under a canvas.
    static ContactManager* Create(eng::Object* canvas);

    std::string MailAddressKey() const override { return "ContactManager.MailAddressKey"; }
    std::string DescriptionText() const override;
    std::string ErrorText() const override;
    std::string ExampleMailAddress() const override;
    std::string Caution() const override;
    std::vector<CategoryPair> Category() const override;
};
