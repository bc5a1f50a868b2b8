/*
 * Checks the loading overlay and the error dialog of a panel that a scene builds for itself.
 * Static calls reach the current panel and do nothing when the scene has none. Loading counts as
 * active from OpenLoad until the closing fade has finished, and a close during the opening fade
 * turns back from the alpha reached. The error dialog offers either a close or a retry button,
 * depending on whether it was given an action.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "uikit/DialogOpenClose.h"
#include "uikit/LoadingPanel.h"

namespace {

class LoadingPanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The builder runs when the scene loads and stores the new panel in the fixture, so panel
        // is set only after LoadSceneNow.
        engine.scenes().Register("WithPanel", 2, [this] { BuildPanel(); });
        engine.scenes().Register("Bare", 3, [] {});
        engine.scenes().LoadSceneNow("WithPanel");
        engine.Step(0.05f);  // the panel starts
    }
    void BuildPanel() {
        eng::Object* root = eng::Object::Create("LoadingPanel");
        eng::Object* overlay = eng::Object::Create("Loading", root);
        overlay->SetActive(false);
        eng::Object* dialog = eng::Object::Create("Error", root);
        dialog->SetActive(false);
        // The dialog component looks for children with these two names.
        eng::Object::Create("Frame", dialog);
        eng::Object::Create("Back Filter", dialog);
        panel = root->AddComponent<LoadingPanel>();
        // The references are filled in before the first step, in which the panel starts.
        panel->loadingCanvas = overlay->AddComponent<eng::CanvasGroup>();
        panel->loadingCanvas->alpha = 0.f;
        panel->errorWindow = dialog->AddComponent<DialogOpenClose>();
        panel->closeButton = eng::Object::Create("Close", dialog);
        panel->retryButton = eng::Object::Create("Retry", dialog);
    }
    float Alpha() const { return panel->loadingCanvas->alpha; }
    bool OverlayShown() const { return panel->loadingCanvas->object()->activeSelf(); }

    eng::Engine engine;
    LoadingPanel* panel = nullptr;
};

TEST_F(LoadingPanelTest, OverlayFadesInOverAFifthOfASecondAndOpeningTwiceRunsOneFade) {
    EXPECT_FALSE(LoadingPanel::IsLoading());
    LoadingPanel::OpenLoad();
    // Keeps a handle to the first fade; comparing its shared state after the second OpenLoad shows
    // that the routine is the same one.
    eng::RoutineHandle fade = panel->loadingCoroutine;
    EXPECT_TRUE(LoadingPanel::IsLoading());
    LoadingPanel::OpenLoad();
    EXPECT_EQ(panel->loadingCoroutine.state().lock(), fade.state().lock()) << "no second fade";
    engine.Run(2, 0.05f);
    EXPECT_GT(Alpha(), 0.5f);
    EXPECT_LT(Alpha(), 1.f);
    // Five frames of 0.05 s make 0.25 s, past the 0.2 s the fade takes. Loading still counts as
    // active because only CloseLoad ends it.
    engine.Run(3, 0.05f);
    EXPECT_EQ(Alpha(), 1.f);
    EXPECT_FALSE(fade.IsRunning());
    EXPECT_TRUE(LoadingPanel::IsLoading());
}

TEST_F(LoadingPanelTest, ClosingMidFadeReversesFromTheAlphaReached) {
    LoadingPanel::OpenLoad();
    engine.Run(1, 0.05f);
    const float reached = Alpha();
    ASSERT_GT(reached, 0.f);
    ASSERT_LT(reached, 1.f);
    LoadingPanel::CloseLoad();
    // No frame has run since CloseLoad, so its first fade step is applied within the call.
    EXPECT_LT(Alpha(), reached) << "the new fade starts from where the old one was";
    EXPECT_TRUE(LoadingPanel::IsLoading());
    int frames = 0;
    // The bound of 20 keeps a fade that does not finish from hanging the test. Starting from a
    // partial alpha, it should need no more than 3 frames.
    while (LoadingPanel::IsLoading() && frames < 20) {
        engine.Step(0.05f);
        ++frames;
        if (LoadingPanel::IsLoading()) {
            EXPECT_GE(Alpha(), 0.f);
        }
    }
    EXPECT_LE(frames, 3);
    EXPECT_EQ(Alpha(), 0.f);
    EXPECT_FALSE(OverlayShown());
}

TEST_F(LoadingPanelTest, ErrorDialogShowsRetryOnlyWithAnAction) {
    LoadingPanel::OpenError(nullptr);
    EXPECT_TRUE(panel->errorWindow->object()->activeSelf());
    EXPECT_TRUE(panel->closeButton->activeSelf());
    EXPECT_FALSE(panel->retryButton->activeSelf());
    // Hides the dialog directly so that the second OpenError starts from a closed one.
    panel->errorWindow->object()->SetActive(false);

    int retries = 0;
    LoadingPanel::OpenError([&] { ++retries; });
    EXPECT_FALSE(panel->closeButton->activeSelf());
    EXPECT_TRUE(panel->retryButton->activeSelf());
    // The action runs inside the call and the dialog is already inactive when it returns, with no
    // step in between.
    panel->ClickRetry();
    EXPECT_EQ(retries, 1);
    EXPECT_FALSE(panel->errorWindow->object()->activeSelf()) << "hidden at once, no closing animation";
}

TEST_F(LoadingPanelTest, SceneWithoutAPanelIgnoresEveryCall) {
    engine.scenes().LoadScene("Bare");
    // The load happens in this step and takes the old panel with it, so only static calls follow.
    engine.Step(0.05f);
    EXPECT_EQ(LoadingPanel::Instance(), nullptr);
    LoadingPanel::OpenLoad();
    LoadingPanel::OpenError([] {});
    LoadingPanel::CloseLoad();
    EXPECT_FALSE(LoadingPanel::IsLoading());
}

}  // namespace
