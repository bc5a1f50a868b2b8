/*
 * Drives the settings, exit and contact dialogs of the whole game without a window, by pressing
 * objects by path and stepping frames. Set-up starts the app on test services that record opened
 * links; a test then opens the title or stage select, presses, and compares the dialogs with
 * SaveData, the sound sources and the recorded links. Dialogs and scene changes take frames to
 * finish, so tests wait for a condition before the next press. Some state is static, such as the
 * exit dialog's link and the quit flag, and has to be reset between tests.
 */
#include <gtest/gtest.h>

#include <thread>

#include <chrono>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/platform/LinkPolicy.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "save/SaveData.h"
#include "screens/ContactManager.h"
#include "screens/ExitButtonSettings.h"
#include "screens/ExitDialog.h"
#include "screens/SettingManager.h"
#include "support/AppFrames.h"
#include "support/TestServices.h"
#include "uikit/DialogOpenClose.h"
#include "uikit/FadeInOut.h"
#include "uikit/Localization.h"
#include "uikit/SceneLoader.h"
#include "uikit/SoundManager.h"

using SceneChangeEffect::FadeInOut;

namespace {

// The title screen of the whole game headless, with its settings and exit dialogs.
class SettingsScenarioTest : public ::testing::Test {
  protected:
    // Declared before the app, which is built on this set, so it is destroyed after the app.
    TestServices services;

    void SetUp() override {
        LaunchOptions options;
        options.headless = true;
        app = std::make_unique<App>(options, services.set);
        ASSERT_TRUE(app->Start()) << app->error();
        app->StepFrame();
        // The dialog's statics outlive a test, and a title or link picked in an earlier one would
        // still be there.
        ExitDialog::ResetStatics();
        // Today's login bonus counts as taken, so its dialog stays out of these dialogs' way.
        SaveData::SetFirstLoginAction(1);
        // The latest possible date is never behind the current day, whenever the test runs.
        SaveData::SetLoginBonusGetDate(eng::DateTime::MaxValue().Date());
    }

    // Brings up the title and returns once the fade is over, so that presses meet a settled
    // screen. A failed ASSERT here ends this helper only; the calling test carries on.
    void OpenTitle() {
        FadeInOut::Instance()->LoadFirst();
        SceneLoader::ChangeScene("Title", nullptr);
        Frames(2);
        ASSERT_EQ(app->engine().scenes().activeSceneName(), "Title");
        ASSERT_TRUE(FramesUntil([] { return !FadeInOut::IsActive(); }));
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) app->StepFrame();
    }
    // The limit counts frames, not time, so a condition that never holds ends the wait after 300
    // steps. The leading :: is needed because this member hides the shared helper of the same
    // name.
    bool FramesUntil(const std::function<bool()>& condition, int limit = 300) {
        return ::FramesUntil(*app, condition, limit);
    }
    // Steps one frame after the press so that its effect can be checked by the next line.
    void Press(const std::string& path) {
        std::string error;
        ASSERT_TRUE(app->Press(path, error)) << path << ": " << error;
        app->StepFrame();
    }
    // Null when the path is not found. The tests use the result directly, so a name must match a
    // toggle in the settings frame.
    static eng::Toggle* Toggle(const std::string& name) {
        eng::Object* object = eng::Object::FindObject("Dialog Canvas/SettingWindow/Frame/" + name);
        return object ? object->GetComponent<eng::Toggle>() : nullptr;
    }
    // Asks for the whole parent chain: an active object under a closed window does not count as
    // shown, nor does a missing one.
    static bool Shown(const std::string& path) {
        eng::Object* object = eng::Object::FindObject(path);
        return object && object->activeInHierarchy();
    }
    static bool NoDialogOpen() { return DialogOpenClose::GetOpenedDialogNum() <= 0; }

    std::unique_ptr<App> app;
};

TEST_F(SettingsScenarioTest, EachSwitchIsStoredUnderItsKeyAndTakesEffectAtOnce) {
    OpenTitle();
    Press("Canvas/SettingButton");
    ASSERT_TRUE(Shown("Dialog Canvas/SettingWindow"));
    for (const char* name :
         {"BgmToggle", "SeToggle", "CameraResetToggle", "NoticeToggle", "JapaneseToggle", "WinGuardToggle"})
        EXPECT_TRUE(Toggle(name)->isOn()) << name << " starts on for a fresh install";
    EXPECT_FALSE(Toggle("KoreanToggle")->isOn());

    Press("Dialog Canvas/SettingWindow/Frame/BgmToggle");
    EXPECT_EQ(SaveData::BGMSwitch(), 0);
    EXPECT_EQ(SoundManager::BgmSource().Volume(), 0.f) << "the music goes quiet at once";
    Press("Dialog Canvas/SettingWindow/Frame/SeToggle");
    EXPECT_EQ(SaveData::SESwitch(), 0);
    for (eng::AudioPlayer* effect : SoundManager::SeSources()) EXPECT_EQ(effect->Volume(), 0.f);
    Press("Dialog Canvas/SettingWindow/Frame/CameraResetToggle");
    EXPECT_EQ(SaveData::RotationAutoReset(), 0);
    Press("Dialog Canvas/SettingWindow/Frame/NoticeToggle");
    EXPECT_FALSE(SaveData::Notice());
    Press("Dialog Canvas/SettingWindow/Frame/WinGuardToggle");
    EXPECT_EQ(SaveData::WinGuard(), 0);

    // Taken before the language changes, as the later lookup of the same key must give a different
    // text.
    const std::string japaneseTitle = Localization::GetText("t27");
    Press("Dialog Canvas/SettingWindow/Frame/KoreanToggle");
    EXPECT_EQ(SaveData::Language(), 1);
    EXPECT_FALSE(Toggle("JapaneseToggle")->isOn()) << "the languages are one choice";
    EXPECT_EQ(Localization::MainLanguage(), "Korean");
    EXPECT_NE(Localization::GetText("t27"), japaneseTitle);
    // The label was on screen before the switch, so this shows that existing texts are refreshed
    // and not just those created afterwards.
    EXPECT_EQ(
        eng::Object::FindObject("Dialog Canvas/SettingWindow/Frame/Message")->GetComponent<eng::Text>()->text,
        Localization::GetText("t27"))
        << "texts on screen follow the language";
    // Pressing the chosen language again does not switch it off.
    Press("Dialog Canvas/SettingWindow/Frame/KoreanToggle");
    EXPECT_EQ(SaveData::Language(), 1);
    EXPECT_TRUE(Toggle("KoreanToggle")->isOn());

    // A second press turns the music back on, and the volume returns to full along with the stored
    // value.
    Press("Dialog Canvas/SettingWindow/Frame/BgmToggle");
    EXPECT_EQ(SaveData::BGMSwitch(), 1);
    EXPECT_EQ(SoundManager::BgmSource().Volume(), 1.f);
}

TEST_F(SettingsScenarioTest, TheSettingsDialogShowsTheStoredValuesWhenItOpens) {
    // The values are stored before the scene is built. The music switch keeps its default, so the
    // dialog has to show a mix of on and off.
    SaveData::SetSESwitch(0);
    SaveData::SetRotationAutoReset(0);
    SaveData::SetNotice(false);
    SaveData::SetWinGuard(0);
    SaveData::SetLanguage(1);
    OpenTitle();
    Press("Canvas/SettingButton");
    EXPECT_TRUE(Toggle("BgmToggle")->isOn());
    EXPECT_FALSE(Toggle("SeToggle")->isOn());
    EXPECT_FALSE(Toggle("CameraResetToggle")->isOn());
    EXPECT_FALSE(Toggle("NoticeToggle")->isOn());
    EXPECT_FALSE(Toggle("WinGuardToggle")->isOn());
    EXPECT_FALSE(Toggle("JapaneseToggle")->isOn());
    EXPECT_TRUE(Toggle("KoreanToggle")->isOn());
    // Setting a toggle to show its value must not run the handler that saves a change, or opening
    // the dialog would alter the setting.
    EXPECT_EQ(SaveData::SESwitch(), 0) << "showing the values stores nothing";
}

TEST_F(SettingsScenarioTest, TheStageSelectOpensTheSameSettings) {
    // Loaded through the engine's scene list without OpenTitle, so the test waits for both the
    // scene and the end of the fade itself.
    app->engine().scenes().LoadScene("StageSelect");
    ASSERT_TRUE(FramesUntil([&] { return app->engine().scenes().activeSceneName() == "StageSelect"; }));
    ASSERT_TRUE(FramesUntil([] { return !FadeInOut::IsActive(); }));
    Press("Canvas/SettingButton");
    ASSERT_TRUE(Shown("Dialog Canvas/SettingWindow"));
    Press("Dialog Canvas/SettingWindow/Frame/CameraResetToggle");
    EXPECT_EQ(SaveData::RotationAutoReset(), 0);
}

TEST_F(SettingsScenarioTest, TheBackKeyOpensTheExitDialogOnlyWhenNoDialogIsOpen) {
    OpenTitle();
    ASSERT_TRUE(NoDialogOpen());
    app->PressBack();
    // The back key takes effect in the next frame.
    Frames(1);
    ASSERT_TRUE(Shown("Dialog Canvas/ExitDialog/ExitWindow"));
    // No server button has been stored in this test, so the dialog comes without one.
    EXPECT_FALSE(Shown("Dialog Canvas/ExitDialog/ExitWindow/Frame/UrlButton"));
    app->PressBack();
    // The same key closes the exit dialog, over several frames; the next step must not start while
    // it still counts as open.
    ASSERT_TRUE(FramesUntil([] { return !Shown("Dialog Canvas/ExitDialog/ExitWindow"); }));

    // With another dialog up, the back key leaves the exit dialog shut.
    Press("Canvas/SettingButton");
    ASSERT_FALSE(NoDialogOpen());
    app->PressBack();
    Frames(2);
    EXPECT_FALSE(Shown("Dialog Canvas/ExitDialog/ExitWindow"));
    EXPECT_TRUE(Shown("Dialog Canvas/SettingWindow"));

    Press("Dialog Canvas/SettingWindow/Frame/CloseButton");
    // The back key is ignored as long as any dialog counts as open, so the settings have to be
    // fully closed before the key is pressed again.
    ASSERT_TRUE(FramesUntil(NoDialogOpen));
    app->PressBack();
    Frames(1);
    ASSERT_TRUE(Shown("Dialog Canvas/ExitDialog/ExitWindow"));
    Press("Dialog Canvas/ExitDialog/ExitWindow/Frame/ExitButton");
    EXPECT_TRUE(eng::Application::quitRequested());
    // The quit request is a static flag; left set, it would reach the tests that follow.
    eng::Application::ResetQuit();
}

TEST_F(SettingsScenarioTest, TheServerButtonPairsATitleWithItsOwnLink) {
    // The mark ● separates the entries of each list, and entries at the same position belong
    // together. The doubled backslashes put a literal backslash and letter into the stored text:
    // in a title that pair becomes a line break, in a link it is dropped, as the expected map
    // shows.
    ExitButtonSettings::Store(1, "Play A\\nnow●Play B●Play C",
                              "https://a.example\\r\\n●https://b.example●https://c.example", "A●B●C");
    OpenTitle();
    const std::map<std::string, std::string> expected{{"Play A\nnow", "https://a.example"},
                                                      {"Play B", "https://b.example"},
                                                      {"Play C", "https://c.example"}};
    std::set<std::string> seen;
    // The pick is random. If the three pairs are equally likely, 60 showings miss one of them less
    // than once in a billion runs.
    for (int showing = 0; showing < 60; ++showing) {
        app->PressBack();
        Frames(1);
        ASSERT_TRUE(Shown("Dialog Canvas/ExitDialog/ExitWindow/Frame/UrlButton"));
        const std::string title =
            eng::Object::FindObject("Dialog Canvas/ExitDialog/ExitWindow/Frame/UrlButton/Label")
                ->GetComponent<eng::Text>()
                ->text;
        ASSERT_TRUE(expected.contains(title)) << title;
        // The title on screen looks up its own link, so a title and a link picked separately would
        // soon disagree.
        EXPECT_EQ(ExitDialog::ServerButtonUrlString, expected.at(title));
        seen.insert(title);
        // Pressed in the first showing only, which lets the list of opened links be compared as a
        // whole with one entry.
        if (showing == 0) {
            Press("Dialog Canvas/ExitDialog/ExitWindow/Frame/UrlButton");
            EXPECT_EQ(services.links->opened, std::vector<std::string>{expected.at(title)});
        }
        app->PressBack();
        ASSERT_TRUE(FramesUntil(NoDialogOpen));
    }
    EXPECT_EQ(seen.size(), 3u) << "each showing picks a pair anew";
}

// Two titles against one link cannot be paired by position, so nothing is picked: the link stays
// as stored and the title stays empty.
TEST_F(SettingsScenarioTest, UnevenTitlesAndLinksKeepTheWholeLinkAndNoPick) {
    ExitButtonSettings::Store(1, "One●Two", "https://only.example", "");
    OpenTitle();
    app->PressBack();
    Frames(1);
    EXPECT_EQ(ExitDialog::ServerButtonUrlString, "https://only.example");
    EXPECT_EQ(ExitDialog::ServerButtonTitleString, "");
    // An empty link does nothing.
    ExitButtonSettings::Store(1, "", "", "");
    // The dialog is already open with its link chosen, so the link is emptied here directly as
    // well as in the stored settings.
    ExitDialog::ServerButtonUrlString.clear();
    Press("Dialog Canvas/ExitDialog/ExitWindow/Frame/UrlButton");
    EXPECT_EQ(services.links->Last(), "");
}

}  // namespace

namespace {

// Sends twice from the same form: without an address the error text appears and no link is opened,
// and with the field filled in one mail link goes out.
TEST_F(SettingsScenarioTest, TheContactButtonOpensTheFormThatHandsTheMailToTheMailApp) {
    OpenTitle();
    Press("Canvas/SettingButton");
    Press("Dialog Canvas/SettingWindow/Frame/ContactButton");
    ASSERT_TRUE(FramesUntil([] { return Shown("Dialog Canvas/ContactWindow/Frame"); }));
    Press("Dialog Canvas/ContactWindow/Frame/SendButton");
    EXPECT_TRUE(Shown("Dialog Canvas/ContactWindow/Frame/ErrorText")) << "no reply address yet";
    EXPECT_EQ(services.links->Last(), "");
    eng::Object::FindObject("Dialog Canvas/ContactWindow/Frame/GmailInputField")
        ->GetComponent<eng::InputField>()
        ->SetText("player");
    Press("Dialog Canvas/ContactWindow/Frame/SendButton");
    // Exactly one link also proves that the refused first attempt left nothing behind.
    ASSERT_EQ(services.links->opened.size(), 1u) << "one send, one mail";
    // Compares just the start of the link, up to the subject parameter, so the test does not
    // depend on how the subject and body are worded.
    EXPECT_EQ(services.links->Last().rfind(
                  std::string("mailto:") + ContactManager::SupportMailAddress + "?subject=", 0),
              0u)
        << services.links->Last();
    EXPECT_TRUE(eng::LinkPolicy::Allows(services.links->Last())) << "a desktop opens the mail as composed";
}

}  // namespace
