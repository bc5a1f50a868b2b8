/*
 * Drives a dialog through opening, closing and tapping by stepping an engine with fixed frame
 * times. Closing starts a countdown, and the object hides itself when that runs out, so the tests
 * count frames until it is inactive. The number of open dialogs is shared static state, checked as
 * dialogs open, hide and are destroyed. The time scale is global too and is put back after each
 * test.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "uikit/DialogOpenClose.h"

namespace {

// Builds a hidden dialog with the two animated children the dialog looks for.
DialogOpenClose* MakeDialog(const char* name) {
    eng::Object* root = eng::Object::Create(name);
    // Hidden before the component is added, so that a new dialog does not count as open until Open
    // is called.
    root->SetActive(false);
    for (const char* childName : {"Frame", "Back Filter"}) {
        eng::Object* child = eng::Object::Create(childName, root);
        child->AddComponent<eng::CanvasGroup>();
    }
    return root->AddComponent<DialogOpenClose>();
}

class DialogOpenCloseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.scenes().Register("Stage", 2, [] {});
        engine.scenes().Register("Other", 3, [] {});
        engine.scenes().LoadSceneNow("Stage");
    }
    // The time scale outlives the engine member, so a test that pauses the game would otherwise
    // freeze the ones after it.
    void TearDown() override { eng::Time::SetTimeScale(1.f); }
    // Frames of 0.04 s until the dialog hides itself (at most limit).
    int FramesUntilHidden(DialogOpenClose* dialog, int limit = 200) {
        // Counts from 1: a dialog that hides during the first step gives 1. If it is still showing
        // after limit frames the result is -1, which matches no expected count.
        for (int frame = 1; frame <= limit; ++frame) {
            engine.Step(0.04f);
            if (!dialog->object()->activeSelf()) return frame;
        }
        return -1;
    }
    eng::Engine engine;
};

TEST_F(DialogOpenCloseTest, OpeningPlaysTheOpenAnimationsFasterAndCounts) {
    DialogOpenClose* dialog = MakeDialog("Dialog");
    EXPECT_EQ(DialogOpenClose::GetOpenedDialogNum(), 0);
    dialog->Open();
    EXPECT_EQ(DialogOpenClose::GetOpenedDialogNum(), 1);
    ASSERT_TRUE(dialog->frameAnim);
    ASSERT_TRUE(dialog->backFilterAnim);
    EXPECT_EQ(dialog->frameAnim->controller(), dialog->dialogFrameOpenAnim);
    EXPECT_EQ(dialog->backFilterAnim->controller(), dialog->dialogFilterOpenAnim);
    EXPECT_FLOAT_EQ(dialog->frameAnim->speed(), 1.2f);
    engine.Run(30);
    EXPECT_FLOAT_EQ(dialog->object()->Find("Frame")->GetComponent<eng::CanvasGroup>()->alpha, 1.f);
    EXPECT_FLOAT_EQ(dialog->object()->Find("Frame")->transform().localScale().x, 1.f);
}

TEST_F(DialogOpenCloseTest, ClosingPlaysTheCloseAnimationsAndHidesAfterItsTime) {
    struct Case {
        bool fast;
        int frames;
    };
    // At 0.04 s a frame the fast close takes 1/3 s: 8 frames make 0.32 s, 9 make 0.36 s. The
    // normal close is still showing after 12 frames, 0.48 s, and hides on the 13th, 0.52 s.
    for (Case c : {Case{true, 9}, Case{false, 13}}) {
        DialogOpenClose* dialog = MakeDialog("Dialog");
        dialog->fast = c.fast;
        dialog->Open();
        engine.Run(20);
        dialog->Close();
        EXPECT_EQ(dialog->frameAnim->controller(), dialog->dialogFrameCloseAnim);
        EXPECT_EQ(dialog->backFilterAnim->controller(), dialog->dialogFilterCloseAnim);
        EXPECT_EQ(FramesUntilHidden(dialog), c.frames) << (c.fast ? "fast" : "normal");
        EXPECT_EQ(DialogOpenClose::GetOpenedDialogNum(), 0);
        EXPECT_LT(dialog->object()->Find("Frame")->GetComponent<eng::CanvasGroup>()->alpha, 0.01f);
        eng::Object::Destroy(dialog->object());
        // Gives the engine a frame to carry out the destruction before the next case builds a
        // dialog with the same name.
        engine.Step(1.f / 30);
    }
}

TEST_F(DialogOpenCloseTest, ClosesWhileTheGameIsPaused) {
    DialogOpenClose* dialog = MakeDialog("Dialog");
    dialog->Open();
    // Paused after Open and before Close, so the whole countdown runs at time scale 0. The 0.04 s
    // passed to Step then has no part in it: 22 frames make 0.33 s and 23 make 0.345 s.
    eng::Time::SetTimeScale(0.f);
    dialog->Close();
    // 1/3 s at 0.015 s a frame: below zero on the 23rd frame.
    EXPECT_EQ(FramesUntilHidden(dialog), 23);
}

TEST_F(DialogOpenCloseTest, TappingTwiceClosesOnceAndShowingAgainAllowsTheNextClose) {
    DialogOpenClose* dialog = MakeDialog("Dialog");
    dialog->Open();
    dialog->Tap();
    // Six frames use up 0.24 s of the 1/3 s, so three more finish the first countdown. Had the
    // second tap restarted it, nine would be needed.
    engine.Run(6, 0.04f);
    dialog->Tap();  // ignored: the timer is not restarted
    EXPECT_EQ(FramesUntilHidden(dialog), 3);
    dialog->Open();
    // Open clears the tap flag; if it stayed set, the next Tap would be ignored and the dialog
    // could not be closed again.
    EXPECT_FALSE(dialog->tapedFlg);
    EXPECT_EQ(dialog->frameAnim->controller(), dialog->dialogFrameOpenAnim);
    dialog->Tap();
    EXPECT_TRUE(dialog->closeFlg);
    EXPECT_EQ(FramesUntilHidden(dialog), 9);
}

TEST_F(DialogOpenCloseTest, CountIgnoresHiddenAndDestroyedDialogs) {
    DialogOpenClose* first = MakeDialog("First");
    DialogOpenClose* second = MakeDialog("Second");
    MakeDialog("NeverShown");
    first->Open();
    second->Open();
    // Opening a dialog that is already open must not add a second entry.
    first->Open();
    EXPECT_EQ(DialogOpenClose::GetOpenedDialogNum(), 2);
    EXPECT_EQ(DialogOpenClose::OpenDialogList().size(), 2u) << "each dialog is listed once";
    // Hidden directly rather than through Close, and the count still drops at once.
    second->object()->SetActive(false);
    EXPECT_EQ(DialogOpenClose::GetOpenedDialogNum(), 1);
    engine.scenes().LoadScene("Other");
    // LoadScene takes effect during the next step, where the old scene's dialogs are destroyed and
    // leave the list.
    engine.Step(1.f / 30);
    EXPECT_EQ(DialogOpenClose::GetOpenedDialogNum(), 0);
    EXPECT_TRUE(DialogOpenClose::OpenDialogList().empty());
}

TEST_F(DialogOpenCloseTest, DialogWithoutItsChildrenSaysSoAndStillOpensAndCloses) {
    // The capture has to exist before Open, which writes the message.
    eng::LogCapture log;
    eng::Object* root = eng::Object::Create("Bare");
    root->SetActive(false);
    auto* dialog = root->AddComponent<DialogOpenClose>();
    dialog->Open();
    EXPECT_TRUE(log.Contains("\"Frame\" and \"Back Filter\""));
    dialog->Close();
    // The same 9 frames as a complete dialog: hiding depends on the countdown and not on the
    // animations.
    EXPECT_EQ(FramesUntilHidden(dialog), 9);
}

}  // namespace
