/*
 * Checks which sound a button press starts, the tap or the cancel sound. The fixture brings a
 * headless App to the title screen, and PressAndCount compares the number of playing sounds just
 * before and just after a press, then runs frames so dialogs can settle. The scenario tests walk
 * through dialogs in order, each press relying on the screen the previous one left. The last test
 * needs no App and checks the choice by button name and text key directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/App.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/Object.h"
#include "save/SaveData.h"
#include "screens/ExitDialog.h"
#include "support/AppFrames.h"
#include "support/TestServices.h"
#include "uikit/FadeInOut.h"
#include "uikit/SceneLoader.h"
#include "uikit/SoundManager.h"
#include "uikit/Widgets.h"

using SceneChangeEffect::FadeInOut;

namespace {

// The title screen of the whole game headless; presses go through the same path a script's press does.
class TapSoundScenarioTest : public ::testing::Test {
  protected:
    // Links pressed here go to a recorder, never to the desktop.
    TestServices services;
    void SetUp() override {
        LaunchOptions options;
        options.headless = true;
        app = std::make_unique<App>(options, services.set);
        ASSERT_TRUE(app->Start()) << app->error();
        app->StepFrame();
        ExitDialog::ResetStatics();
        SaveData::SetFirstLoginAction(1);
        // The latest possible date, so no current day comes after the last bonus. Both save values
        // are in place before the title scene is loaded.
        SaveData::SetLoginBonusGetDate(eng::DateTime::MaxValue().Date());
        FadeInOut::Instance()->LoadFirst();
        SceneLoader::ChangeScene("Title", nullptr);
        // Tests begin only once the fade has gone and the title is uncovered; 300 frames is the
        // limit.
        ASSERT_TRUE(FramesUntil(
            *app, [] { return !FadeInOut::IsActive(); }, 300));
    }

    // How many plays of each tap sound a press started; no frame passes between press and look, so
    // every play started is still sounding.
    struct Taps {
        int tap;
        int cancel;
    };
    Taps PressAndCount(const std::string& path) {
        // Sounds still playing from an earlier press are in both counts and cancel out: one before
        // and two after gives one.
        const Taps before{Plays("SE_bt"), Plays("SE_btcancel")};
        std::string error;
        EXPECT_TRUE(app->Press(path, error)) << path << ": " << error;
        Taps heard{Plays("SE_bt") - before.tap, Plays("SE_btcancel") - before.cancel};
        // Runs after the counting, so a sound that ends in these frames is not lost; it gives
        // windows time to open or close before the next press.
        for (int i = 0; i < 20; ++i) app->StepFrame();
        return heard;
    }
    static int Plays(const std::string& name) {
        for (eng::AudioPlayer* player : SoundManager::SeSources())
            if (player->Clip() && player->Clip()->Name() == name) return player->PlayingCount();
        // Stands for a clip that no source holds. Missing both times, the difference is 0; if it
        // turned up only after the press with one play, the result would be 1001, which matches no
        // expected count.
        return -1000;
    }

    // Declared after the services, so it is destroyed before them.
    std::unique_ptr<App> app;
};

TEST_F(TapSoundScenarioTest, ButtonsTapAndButtonsThatStepBackCancel) {
    struct Case {
        const char* path;
        Taps expected;
    };
    // The order is a route: settings open and close, open again, contact opens on top, then both
    // close from the inside out. Each pair is tap, then cancel.
    const Case presses[] = {
        {"Canvas/SettingButton", {1, 0}},
        {"Dialog Canvas/SettingWindow/Frame/CloseButton", {0, 1}},
        {"Canvas/SettingButton", {1, 0}},
        {"Dialog Canvas/SettingWindow/Frame/ContactButton", {1, 0}},
        {"Dialog Canvas/ContactWindow/Frame/CloseButton", {0, 1}},
        {"Dialog Canvas/SettingWindow/Frame/CloseButton", {0, 1}},
    };
    for (const Case& press : presses) {
        Taps heard = PressAndCount(press.path);
        EXPECT_EQ(heard.tap, press.expected.tap) << press.path;
        EXPECT_EQ(heard.cancel, press.expected.cancel) << press.path;
    }
}

// Each tap on a switch sounds once, also on the language already chosen; opening the dialog sets every
// switch from the save, which is silent.
TEST_F(TapSoundScenarioTest, SettingsSwitchesTapOnlyWhenThePlayerTapsThem) {
    // Known starting values, so the checks at the end can tell which taps changed the save.
    SaveData::SetBGMSwitch(0);
    SaveData::SetRotationAutoReset(1);
    SaveData::SetLanguage(0);
    struct Case {
        const char* path;
        int taps;
    };
    const Case presses[] = {
        {"Canvas/SettingButton", 1},
        {"Dialog Canvas/SettingWindow/Frame/BgmToggle", 1},
        {"Dialog Canvas/SettingWindow/Frame/CameraResetToggle", 1},
        {"Dialog Canvas/SettingWindow/Frame/CameraResetToggle", 1},
        {"Dialog Canvas/SettingWindow/Frame/JapaneseToggle", 1},
        {"Dialog Canvas/SettingWindow/Frame/CloseButton", 0},
        {"Canvas/SettingButton", 1},
    };
    for (const Case& press : presses) EXPECT_EQ(PressAndCount(press.path).tap, press.taps) << press.path;
    // One tap turned the music from 0 to 1, two taps brought the camera reset back to 1, and
    // tapping the chosen language left it at 0.
    EXPECT_EQ(SaveData::BGMSwitch(), 1);
    EXPECT_EQ(SaveData::RotationAutoReset(), 1);
    EXPECT_EQ(SaveData::Language(), 0);
}

TEST_F(TapSoundScenarioTest, TheExitDialogsCancelButtonPlaysTheCancelSound) {
    app->PressBack();
    for (int i = 0; i < 20; ++i) app->StepFrame();
    Taps heard = PressAndCount("Dialog Canvas/ExitDialog/ExitWindow/Frame/CancelButton");
    EXPECT_EQ(heard.tap, 0);
    EXPECT_EQ(heard.cancel, 1);
}

TEST(TapSoundChoice, StepBackButtonsCancelAndAllOthersTap) {
    struct Case {
        const char* name;
        const char* key;
        const char* sound;
    };
    // The name alone is not enough: OK cancels with t5 but taps with t3. "Notice" guards against
    // matching "No" as a mere beginning, and GiveUpButton taps although it ends a game.
    for (const Case& c :
         {Case{"CloseButton", "", "SE_btcancel"}, Case{"CancelButton", "t4", "SE_btcancel"},
          Case{"OK", "t5", "SE_btcancel"}, Case{"No", "t7", "SE_btcancel"},
          Case{"HomeButton", "", "SE_btcancel"}, Case{"Later", "t102", "SE_btcancel"},
          Case{"OK", "t3", "SE_bt"}, Case{"Yes", "t6", "SE_bt"}, Case{"NextButton", "", "SE_bt"},
          Case{"Notice", "", "SE_bt"}, Case{"GiveUpButton", "t48", "SE_bt"}})
        EXPECT_EQ(Widgets::TapSoundFor(c.name, c.key), c.sound) << c.name << " " << c.key;
}

}  // namespace
