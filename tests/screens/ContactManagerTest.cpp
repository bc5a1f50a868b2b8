/*
 * Drives the contact form and inspects the mail link it hands to the platform instead of opening a
 * real mailer. Each test fills in the account and presses send through the fixture; the form then
 * either completes the Gmail address and opens a mailto link, or shows an error for a short time.
 * The fixture splits the recorded link back into recipient, subject and body. Device details are
 * fixed, so the composed text can be compared in full, and waiting is done by stepping the engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/data/MemoryPrefs.h"
#include "engine/data/Prefs.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "save/SaveData.h"
#include "screens/ContactManager.h"
#include "support/TestServices.h"

namespace {

// Reverses the mail link's percent escapes.
std::string Unescaped(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Needs two characters after the percent sign; a sign too close to the end is copied as it
        // stands.
        if (text[i] == '%' && i + 2 < text.size()) {
            // Turns two hex digits into one byte, so "%20" becomes 32, a space. Characters of
            // several bytes are rebuilt byte by byte.
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            // Skips the two digits; the loop's own increment skips the percent sign.
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The contact form in a scene of its own, on a fixed device.
class ContactManagerTest : public ::testing::Test {
  protected:
    TestServices services;

    void SetUp() override {
        eng::Prefs::SetCurrent(std::make_shared<eng::MemoryPrefs>());
        // The order is language, device model, system and app version, as the expected mail body
        // shows.
        services.FixDevice({"Korean", "Pixel Test", "Linux 6.1", "1.2.3"});
        // The form exists only once the scene has been built, so Open has to follow the load.
        engine.scenes().Register("Contact", 41, [this] {
            eng::Object* canvas = eng::Object::Create("Canvas");
            canvas->AddComponent<eng::Canvas>();
            contact = ContactManager::Create(canvas);
        });
        engine.scenes().LoadSceneNow("Contact");
        engine.Step(1.f / 30);
        contact->Open();
    }
    void Send(const std::string& account) {
        contact->_gmailInputField->SetText(account);
        contact->OpenMailer();
    }
    bool ErrorShown() const { return contact->_errorText->object()->activeSelf(); }
    void Wait(float seconds) {
        // Advances in steps of a thirtieth of a second without sleeping, so a wait of seconds
        // costs almost no real time.
        for (float t = 0.f; t < seconds; t += 1.f / 30) engine.Step(1.f / 30);
    }
    // The opened link's recipient, subject and body, unescaped.
    struct Mail {
        std::string to, subject, body;
    };
    Mail Opened() {
        // Last gives an empty text when no link was opened, which other tests use to show that
        // sending was refused.
        const std::string& link = services.links->Last();
        const size_t subject = link.find("?subject=");
        const size_t body = link.find("&body=");
        EXPECT_EQ(link.rfind("mailto:", 0), 0u) << link;
        // Without both markers the offsets below would be meaningless, so an empty mail is
        // returned and the caller's comparisons fail.
        if (subject == std::string::npos || body == std::string::npos) return {};
        // The offsets 7, 9 and 6 are the lengths of "mailto:", "?subject=" and "&body=". The
        // recipient is kept as it stands in the link, so a test can see its escapes.
        return {link.substr(7, subject - 7), Unescaped(link.substr(subject + 9, body - subject - 9)),
                Unescaped(link.substr(body + 6))};
    }

    eng::ManualClock clock;
    eng::Engine engine{&clock};
    ContactManager* contact = nullptr;
};

TEST_F(ContactManagerTest, ComposesTheSupportMailWithTheDeviceDetails) {
    SaveData::SetPublicId("P-1234");
    contact->_dropdown->SetValue(1);
    Send("player.one");
    // A bare account name is completed in the input field itself, not only in the mail.
    EXPECT_EQ(contact->_gmailInputField->text(), "player.one@gmail.com");
    const Mail mail = Opened();
    EXPECT_EQ(mail.to, ContactManager::SupportMailAddress);
    const auto category = contact->Category();
    // A category is a pair: its first text goes between the brackets of the subject and its second
    // opens the body.
    EXPECT_EQ(mail.subject, "Boardwright 【" + category[1].first + "】");
    const std::string expected = category[1].second + "\n\n" + contact->Caution() + "\n\n" +
                                 "Gmail    : player.one@gmail.com\n"
                                 "ID       : P-1234\n"
                                 "Ver      : 1.2.3\n"
                                 "OS       : Linux 6.1\n"
                                 "Device   : Pixel Test\n"
                                 "Language : Korean\n";
    EXPECT_EQ(mail.body, expected);
    // Every reserved character travels escaped.
    EXPECT_EQ(services.links->Last().find_first_of(" \n:【"), services.links->Last().find(':'));
}

TEST_F(ContactManagerTest, AnotherDomainKeepsTheAccountNameAndNoPublicIdSaysNull) {
    Send("someone@elsewhere.example");
    EXPECT_EQ(contact->_gmailInputField->text(), "someone@gmail.com");
    const Mail mail = Opened();
    EXPECT_NE(mail.body.find("Gmail    : someone@gmail.com\n"), std::string::npos);
    // With no public id stored, the line reads null followed by a space before the line break.
    EXPECT_NE(mail.body.find("ID       : null \n"), std::string::npos);
}

TEST_F(ContactManagerTest, UnusableAddressesShowTheErrorAndOpenNothing) {
    const std::string example = contact->_exampleMailAddressText->text;
    // Covers nothing typed, a domain without a name, and the form's own example address sent
    // unchanged.
    for (const std::string& account : {std::string(), std::string("@gmail.com"), example}) {
        SCOPED_TRACE(account);
        Send(account);
        EXPECT_TRUE(ErrorShown());
        EXPECT_FALSE(contact->_normalText->object()->activeSelf());
        EXPECT_TRUE(services.links->Last().empty());
        // Waits until the error has given way to the normal text, which also readies the form for
        // the next address.
        Wait(2.2f);
        EXPECT_FALSE(ErrorShown());
        EXPECT_TRUE(contact->_normalText->object()->activeSelf());
    }
}

TEST_F(ContactManagerTest, SendingAgainWhileTheErrorShowsKeepsTheFirstTimer) {
    Send("");
    Wait(1.5f);
    Send("");
    // This makes 2.2 seconds since the first send but only 0.7 since the second. A timer restarted
    // by the second send would still be showing the error.
    Wait(0.7f);
    EXPECT_FALSE(ErrorShown());
}

TEST_F(ContactManagerTest, TheStoredRecipientWinsAndCannotAddMailHeaders) {
    contact->SetMailAddress("help@studio.example?cc=other@x.example&bcc=y@x.example");
    Send("me");
    const std::string& link = services.links->Last();
    // The first question mark in the link must be the one that starts the subject, so the
    // recipient adds none of its own.
    EXPECT_EQ(link.find("?"), link.find("?subject="));
    // The characters ?, = and & become %3F, %3D and %26 and stay part of the address instead of
    // starting new mail fields; the @ is left alone.
    EXPECT_EQ(Opened().to, "help@studio.example%3Fcc%3Dother@x.example%26bcc%3Dy@x.example");

    // Forgets the link opened above, so the empty result below belongs to the second send.
    services.links->opened.clear();
    contact->SetMailAddress("");
    Send("me");
    EXPECT_TRUE(services.links->Last().empty());
}

TEST_F(ContactManagerTest, TheChosenCategoryIsKeptWhenTheFormReopens) {
    ASSERT_EQ(contact->_dropdown->options().size(), 3u);
    contact->_dropdown->SetValue(2);
    // Setting the dropdown's value also reaches the form, which keeps the index for the next
    // opening.
    EXPECT_EQ(contact->_dropDownIndex, 2);
    contact->Open();
    EXPECT_EQ(contact->_dropdown->value(), 2);
    // The visible caption has to follow the restored index, not only the stored number.
    EXPECT_EQ(contact->_dropdown->captionText->text, contact->Category()[2].first);
}

}  // namespace
