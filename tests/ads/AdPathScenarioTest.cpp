/*
 * Runs the whole App without a window, one frame at a time, and checks how ads show up in scenes
 * and in the object tree. Launch has to come first in a test, since the other helpers go through
 * app. A test then steps frames until a condition holds and finds objects by their path, pressing
 * buttons the same way. TearDown destroys the App and puts back process-wide state, so one test's
 * settings don't reach the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "ads/AdVideo.h"
#include "ads/HouseAdPanel.h"
#include "app/App.h"
#include "engine/core/NamedValues.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/platform/DesktopAdsSdk.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Text.h"
#include "play/GameController.h"
#include "support/AppFrames.h"
#include "uikit/LoadingPanel.h"

namespace {

// The ads path in the whole game, headless: the SDK start-up, the title's banner and the Game scene's
// waiting overlay with its spinner.
class AdPathScenarioTest : public ::testing::Test {
  protected:
    // Without a stage, debug and autoplay both stay false and the game opens the normal way;
    // Launch(40) opens stage 40 directly with both on. The method returns void because ASSERT_TRUE
    // can only be used in a void function.
    void Launch(std::optional<int> stage = std::nullopt) {
        LaunchOptions options;
        options.headless = true;
        options.seed = 77;
        options.stage = stage;
        // A stage opened directly is played by the developer's automatic play, held still below.
        options.debug = options.autoplay = stage.has_value();
        app = std::make_unique<App>(options);
        ASSERT_TRUE(app->Start()) << app->error();
    }
    void TearDown() override {
        // The App goes first, so its objects are done with the named values and the static flags
        // before these are reset.
        app.reset();
        eng::NamedValues::Clear();
        GameController::DebugMode = false;
        GameController::DebugClearDefault = false;
        GameController::QuitWhenEnded = false;
    }
    std::string Scene() { return app->engine().scenes().activeSceneName(); }
    bool FramesUntil(const std::function<bool()>& condition, int limit = 900) {
        // The leading :: reaches the shared helper; without it the name would find this member,
        // which takes other arguments, and the call would not compile. The limit counts frames,
        // not seconds.
        return ::FramesUntil(*app, condition, limit);
    }
    // The cast to a reference throws std::bad_cast if the ads service is of another type, so a
    // wrong set-up fails the test at once.
    static eng::DesktopAdsSdk& Sdk() { return dynamic_cast<eng::DesktopAdsSdk&>(*eng::Services().ads); }
    static bool BannerShown() { return eng::Object::FindObject("House Ad Banner/Strip") != nullptr; }

    std::unique_ptr<App> app;
};

TEST_F(AdPathScenarioTest, TheSdkIsStartedBeforeTheFirstVideoLoadsAndTheVideoBecomesReady) {
    Launch();
    // Start() alone must leave the SDK uninitialized; checking before and after a single StepFrame
    // pins the start-up to the first frame.
    EXPECT_FALSE(Sdk().initialized());
    app->StepFrame();
    EXPECT_TRUE(Sdk().initialized()) << "started in the first frame";
    ASSERT_TRUE(FramesUntil([] { return AdVideo::Instance() && AdVideo::Instance()->adReady; }));
}

TEST_F(AdPathScenarioTest, TheTitleCarriesTheBannerAndItGoesWithTheTitle) {
    Launch();
    ASSERT_TRUE(FramesUntil([&] { return Scene() == "Title"; }));
    ASSERT_TRUE(FramesUntil(BannerShown)) << "shown once the ad list is ready and a banner loaded";
    app->engine().scenes().LoadScene("StageSelect");
    ASSERT_TRUE(FramesUntil([&] { return Scene() == "StageSelect"; }));
    // The scene name may change before the banner is gone, so its removal gets five more frames.
    for (int frame = 0; frame < 5; ++frame) app->StepFrame();
    EXPECT_FALSE(BannerShown());
}

TEST_F(AdPathScenarioTest, QuittingAStageWaitsForItsInterstitialUnderTheSpinningOverlay) {
    Launch(40);
    GameController::QuitWhenEnded = false;
    // Both the controller and its started flag are waited for, because the statement after this
    // dereferences Instance() without a check.
    ASSERT_TRUE(
        FramesUntil([] { return GameController::Instance() && GameController::Instance()->gameStarted; }));
    GameController::Instance()->autoPlayer.debugClear = false;
    for (int frame = 0; frame < 100; ++frame) app->StepFrame();  // the ad list and SDK are ready by now
    app->PressBack();
    ASSERT_TRUE(
        FramesUntil([] { return eng::Object::FindObject("Canvas/PauseDialog/Frame/QuitButton"); }, 60));
    for (int frame = 0; frame < 20; ++frame) app->StepFrame();
    std::string error;
    ASSERT_TRUE(app->Press("Canvas/PauseDialog/Frame/QuitButton", error)) << error;
    // Only 60 frames are allowed here, against the usual 900: the overlay has to answer the press
    // promptly, not just turn up at some point.
    ASSERT_TRUE(FramesUntil([] { return LoadingPanel::IsLoading(); }, 60)) << "the overlay comes up";
    eng::Object* spinner = eng::Object::FindObject("Loading Canvas/LoadingPanel/Loading/Spinner");
    ASSERT_NE(spinner, nullptr);
    const float before = spinner->transform().eulerAngles().z;
    for (int frame = 0; frame < 4; ++frame) app->StepFrame();
    // Only a difference is asked for, so the test doesn't depend on the spinner's speed or
    // direction.
    EXPECT_NE(spinner->transform().eulerAngles().z, before) << "the spinner turns while the player waits";
    ASSERT_TRUE(FramesUntil([&] { return Scene() == "StageSelect"; })) << "the quit goes on after the ad";
}

TEST_F(AdPathScenarioTest, TheTestVideoIsMarkedAndCountsDownToItsReward) {
    Launch();
    ASSERT_TRUE(FramesUntil([&] { return Scene() == "Title"; }));
    bool closed = false;
    // The callback holds closed by reference, so the flag is declared before panel and outlives
    // it.
    auto panel = HouseAdPanel::Maker()(eng::DesktopAdsSdk::AdKind::Rewarded, 3.f, [&] { closed = true; });
    app->StepFrame();
    eng::Object* placeholder =
        eng::Object::FindObject(std::string(HouseAdPanel::ObjectName) + "/Placeholder");
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->Find("Mark")->GetComponent<eng::Text>()->text, "TEST AD");
    eng::Text* countdown = placeholder->Find("Countdown")->GetComponent<eng::Text>();
    EXPECT_EQ(countdown->text, "reward in 3 s");
    // The steps land just past whole seconds at 30 frames a second: 1 + 31 = 32 frames are about
    // 1.07 s, which leaves 1.93 s, shown as 2. The later 61 bring it to 93 frames, or 3.1 s, past
    // the 3 s the panel was given.
    for (int frame = 0; frame < 31; ++frame) app->StepFrame();
    EXPECT_EQ(countdown->text, "reward in 2 s");
    // An ordinary run writes no picture; one is taken only when the environment names a folder.
    if (const char* folder = std::getenv("BW_SCREENSHOT_DIR")) {
        std::string error;
        EXPECT_TRUE(app->Screenshot(std::string(folder) + "/test-video-ad.png", error)) << error;
    }
    for (int frame = 0; frame < 61; ++frame) app->StepFrame();
    EXPECT_EQ(countdown->text, "reward earned - close the ad");
    std::string error;
    ASSERT_TRUE(app->Press(std::string(HouseAdPanel::ObjectName) + "/CloseButton", error)) << error;
    EXPECT_TRUE(closed);
}

}  // namespace
