/*
 * Plays real stages through a headless App and then acts as the player would, with taps and the
 * back key. Launch starts the App with autoplay on and steps frames until the controller reports
 * gameStarted, so it has to come first in a test. After that a test waits for resultFinished or
 * steps in mid-stage. The controller is looked up again through Game() because a scene change
 * replaces it, and TearDown resets the static switches that outlive the App.
 */
#include <gtest/gtest.h>

#include <thread>

#include <chrono>

#include <functional>
#include <memory>
#include <string>

#include "app/App.h"
#include "board/StageData.h"
#include "engine/core/NamedValues.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "play/GameController.h"
#include "play/PauseDialog.h"
#include "save/SaveData.h"
#include "support/AppFrames.h"
#include "uikit/DialogOpenClose.h"

namespace {

// The whole game headless from `--stage N --debug --autoplay`, left running after the stage ends so
// the result dialog's buttons and the pause dialog can be tapped as a player would.
class ResultScenarioTest : public ::testing::Test {
  protected:
    std::unique_ptr<App> app;

    void Launch(int stage) {
        LaunchOptions options;
        options.headless = true;
        options.stage = stage;
        options.debug = true;
        options.autoplay = true;
        options.seed = 77;
        app = std::make_unique<App>(options);
        ASSERT_TRUE(app->Start()) << app->error();
        // Set after Start() has returned and before the frames stepped here, so this value is the
        // one in force when the stage ends.
        GameController::QuitWhenEnded = false;
        ASSERT_TRUE(FramesUntil([] { return Game() && Game()->gameStarted; }));
    }
    // The App goes first, so its objects are gone before the named values are cleared. The rest
    // are statics that the next test would otherwise inherit.
    void TearDown() override {
        app.reset();
        eng::NamedValues::Clear();
        GameController::DebugMode = false;
        GameController::DebugClearDefault = false;
        GameController::QuitWhenEnded = false;
    }

    static GameController* Game() { return GameController::Instance(); }
    std::string Scene() { return app->engine().scenes().activeSceneName(); }
    bool FramesUntil(const std::function<bool()>& condition, int limit = 900) {
        // The leading :: is needed because this member hides the free function of the same name.
        return ::FramesUntil(*app, condition, limit);
    }
    void Tap(const std::string& path) {
        eng::Object* element = eng::Object::FindObject(path);
        ASSERT_NE(element, nullptr) << path;
        auto corners = element->GetComponent<eng::RectTransform>()->WorldCorners();
        glm::vec2 centre = (corners[0] + corners[2]) * 0.5f;
        // The y axis is flipped over a height of 1280: a centre at y 300 is tapped at 980. Press
        // and release get a frame each, so the press is handled before the release arrives.
        app->TapDown({centre.x, 1280.f - centre.y});
        app->StepFrame();
        app->TapUp();
        app->StepFrame();
    }
};

const std::string SuccessButtons = "Canvas/ResultDialog/Frame/SuccessButtons/";

TEST_F(ResultScenarioTest, TheNextStageButtonStartsTheNextStageForALife) {
    Launch(3);
    ASSERT_TRUE(FramesUntil([] { return Game()->result.resultFinished; }));
    EXPECT_EQ(Game()->result.resultName, "clear");
    EXPECT_GE(SaveData::GetStar(3), 1);
    // Read once the result has finished, so a life returned for the clear is already counted and
    // the drop by one belongs to the next stage alone.
    const int lives = SaveData::GetLife();
    Tap(SuccessButtons + "NextButton");
    // The next stage's controller may sit at the ended one's address: an unfinished result tells them apart.
    ASSERT_TRUE(FramesUntil([&] {
        return Game() && !Game()->result.resultFinished && GameController::StageNumber() == 4 &&
               Game()->gameStarted;
    }));
    EXPECT_EQ(Scene(), "Game");
    EXPECT_EQ(GameController::StageNumber(), 4);
    EXPECT_EQ(SaveData::GetLife(), lives - 1);
}

TEST_F(ResultScenarioTest, OnTheLastStageTheNextButtonIsCoveredAndStageSelectLeaves) {
    Launch(StageData::STAGE_MAX());
    ASSERT_TRUE(FramesUntil([] { return Game()->result.resultFinished; }));
    EXPECT_TRUE(Game()->result.resultNextGuard->activeSelf());
    Tap(SuccessButtons + "NextButton");
    // One more frame, so that a scene change wrongly set off by the tap would have a chance to
    // show.
    app->StepFrame();
    EXPECT_EQ(Scene(), "Game");
    EXPECT_EQ(GameController::StageNumber(), StageData::STAGE_MAX());
    Tap(SuccessButtons + "StageSelectButton");
    EXPECT_TRUE(FramesUntil([&] { return Scene() == "StageSelect"; }));
}

TEST_F(ResultScenarioTest, TheBackKeyPausesAndQuitLeavesForTheStageSelect) {
    Launch(40);
    Game()->autoPlayer.debugClear = false;  // the player holds still
    app->PressBack();
    app->StepFrame();
    ASSERT_TRUE(Game()->pauseDialog->object()->activeSelf());
    const float left = Game()->time();
    for (int i = 0; i < 20; ++i) app->StepFrame();
    EXPECT_EQ(Game()->time(), left);
    Tap("Canvas/PauseDialog/Frame/QuitButton");
    EXPECT_TRUE(FramesUntil([&] { return Scene() == "StageSelect"; }));
}

TEST_F(ResultScenarioTest, TheResultDialogsCrossAndArrowSlideItAwayAndBack) {
    Launch(3);
    ASSERT_TRUE(FramesUntil([] { return Game()->result.resultFinished; }));
    eng::Object* dialog = Game()->result.resultDialog;
    Tap("Canvas/ResultDialog/Frame/CloseButton");
    EXPECT_EQ(dialog->transform().localPosition(), glm::vec3(0, 10000, 0)) << "the cross took no tap";
    // The arrow's path lies outside ResultDialog, so it stays within reach while the dialog is
    // parked at y 10000.
    Tap("Canvas/ResultDialogSlideButton");
    EXPECT_EQ(dialog->transform().localPosition(), glm::vec3(0)) << "the arrow took no tap";
    EXPECT_TRUE(eng::Object::FindObject("Canvas/ResultDialog/Frame/RetryAdButton")->activeInHierarchy());
}

}  // namespace
