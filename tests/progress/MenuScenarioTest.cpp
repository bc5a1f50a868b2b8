/*
 * Plays the menus in a headless App by sending taps at screen positions and stepping frames until
 * a condition holds, then reads the scene name, SaveData and the screens' own objects. SetUp stops
 * in the Load scene, and most tests go on through OpenTitle or OpenStageSelect. Stars, diamonds,
 * lives and the chosen stage have to be set before the stage select opens, because its page,
 * covers and locks are expected to reflect them. Screens are reached through Instance() after each
 * switch, so no pointer into a scene is used once that scene has been left.
 */
#include <gtest/gtest.h>

#include <thread>

#include <chrono>

#include <filesystem>
#include <string>
#include <vector>

#include "ads/AdVideo.h"
#include "app/App.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "play/GameController.h"
#include "progress/DiamondConfirm.h"
#include "progress/GiftWinodw.h"
#include "progress/LifeManager.h"
#include "progress/LoginBonusManager.h"
#include "save/SaveData.h"
#include "screens/StageLockWindow.h"
#include "screens/StageNode.h"
#include "screens/StageSelectManager.h"
#include "screens/TitleManager.h"
#include "support/AppFrames.h"
#include "uikit/DialogOpenClose.h"
#include "uikit/FadeInOut.h"
#include "uikit/SceneChange.h"
#include "uikit/SceneLoader.h"

using SceneChangeEffect::FadeInOut;

namespace {

// The whole game headless, driven by taps on the screen as a player would.
class MenuScenarioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        LaunchOptions options;
        options.headless = true;
        app = std::make_unique<App>(options);
        ASSERT_TRUE(app->Start()) << app->error();
        app->StepFrame();
        ASSERT_EQ(Scene(), "Load");
        // Both values are reached through the class and not the app, so an earlier test in the
        // same process could leave its stage and music behind.
        GameController::SetStageNumber(0);
        GameController::NowBGM.clear();
    }

    std::string Scene() { return app->engine().scenes().activeSceneName(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) app->StepFrame();
    }
    // Frames until the condition holds, at most limit.
    bool FramesUntil(const std::function<bool()>& condition, int limit = 300) {
        // The leading :: is needed: the member of the same name hides the support function, and
        // the call would not compile without it.
        return ::FramesUntil(*app, condition, limit);
    }
    // A finger down and up on the middle of an element, a frame apart.
    void Tap(eng::Object* element) {
        // A failed assertion in a helper returns from the helper only. The test is marked as
        // failed but its next lines still run.
        ASSERT_NE(element, nullptr);
        auto corners = element->GetComponent<eng::RectTransform>()->WorldCorners();
        glm::vec2 centre = (corners[0] + corners[2]) * 0.5f;
        // Corners 0 and 2 are opposite, so their mean is the centre. World y grows upwards while
        // taps count from the top of the 1280 high screen: a centre at y 1000 is tapped at 280.
        app->TapDown({centre.x, 1280.f - centre.y});
        app->StepFrame();
        app->TapUp();
        app->StepFrame();
    }
    // As the load scene does once logged in: the title at once, under a fully covering overlay.
    void OpenTitle() {
        FadeInOut::Instance()->LoadFirst();
        SceneLoader::ChangeScene("Title", nullptr);
        Frames(2);
        ASSERT_EQ(Scene(), "Title");
    }
    void OpenStageSelect() {
        app->engine().scenes().LoadScene("StageSelect");
        // The overlay must be gone as well as the screen present, since a covered screen would not
        // receive the taps that follow.
        ASSERT_TRUE(FramesUntil([] { return !FadeInOut::IsActive() && StageSelectManager::Instance(); }));
        Frames(3);
    }
    static StageNode* Node(int k) {
        // The index counts from 0 within the page shown: on page 2, index 4 is stage 25. An index
        // past the page's nodes throws.
        return StageSelectManager::Instance()->stageNodeList.at(static_cast<size_t>(k));
    }
    static bool Covered(StageNode* node) { return node->cover->object()->activeSelf(); }

    std::unique_ptr<App> app;
};

TEST_F(MenuScenarioTest, TitleToStageSelectToTheFirstStageForALife) {
    OpenTitle();
    TitleManager* title = TitleManager::Instance();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(GameController::NowBGM, "BGM_title");
    EXPECT_FALSE(GameController::masterStageList.empty());
    eng::Object* button = eng::Object::FindObject("Canvas/UI/StageSelectButton");

    // While the title animates in, the blocker takes the tap.
    Frames(2);
    // Makes sure that the blocker is really up, otherwise the ignored tap below would prove
    // nothing.
    ASSERT_TRUE(title->uiColliderObject->activeSelf());
    Tap(button);
    EXPECT_FALSE(SceneLoader::IsActive()) << "no switch started";
    ASSERT_TRUE(FramesUntil([&] { return !title->uiColliderObject->activeSelf(); }));
    // The bonus is allowed to open only once the blocker is gone, so the dialog cannot appear over
    // a title that is still moving.
    EXPECT_TRUE(title->loginBonusManager->canOpen);

    // The first login bonus opens by the server's clock over the ready title and is taken.
    DialogOpenClose* bonus = title->loginBonusManager->LoginBonusDialog.Get();
    ASSERT_TRUE(FramesUntil([&] { return bonus->object()->activeSelf(); }));
    EXPECT_EQ(SaveData::TotalLogin(), 1);
    // The new save starts with full lives, and the first day's gift goes on top of them.
    EXPECT_EQ(SaveData::GetLife(), SaveData::LifeMax + 1);
    Frames(30);
    Tap(eng::Object::FindObject("Canvas/LoginBonusDialog/Frame/ReceiveButton"));
    ASSERT_TRUE(FramesUntil([&] { return !bonus->object()->activeSelf(); }));

    // Two quick taps start one switch.
    Tap(button);
    Tap(button);
    ASSERT_TRUE(FramesUntil([&] { return Scene() == "StageSelect"; }));
    ASSERT_TRUE(FramesUntil([] { return !FadeInOut::IsActive(); })) << "the stage select uncovers itself";
    Frames(3);

    StageSelectManager* select = StageSelectManager::Instance();
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->nowPage, 1);
    // Nothing is cleared yet, so page 1 is also the last page, both arrows are hidden and only
    // stage 1 is uncovered.
    EXPECT_EQ(select->maxPage, 1);
    EXPECT_FALSE(select->rightButton->activeSelf());
    EXPECT_FALSE(select->leftButton->activeSelf());
    EXPECT_EQ(select->stageRangeText->text, "ステージ 1 - 20");
    EXPECT_FALSE(Covered(Node(0)));
    for (int k = 1; k < 20; ++k) EXPECT_TRUE(Covered(Node(k))) << "stage " << k + 1;
    EXPECT_EQ(Node(0)->haiNumText->text.front(), 'x');

    // Read again after the bonus life, so that the difference below is the price of starting the
    // stage alone.
    const int lives = SaveData::GetLife();
    Tap(Node(1)->object());
    EXPECT_FALSE(SceneLoader::IsActive()) << "a covered stage does not start";
    Tap(Node(0)->object());
    ASSERT_TRUE(FramesUntil([&] { return Scene() == "Game"; }));
    EXPECT_EQ(GameController::StageNumber(), 1);
    EXPECT_EQ(SaveData::GetLife(), lives - 1);
}

TEST_F(MenuScenarioTest, LockedGroupStaysClosedWithoutStarsAndOpensForDiamonds) {
    // Five stages with two stars and nineteen with one make 29, one short of the 30 that the lock
    // before stage 25 asks for. All 24 stages count as cleared, so only the lock can hold stage 25
    // back.
    for (int stage = 1; stage <= 24; ++stage) SaveData::SetStar(stage, stage <= 5 ? 2 : 1);
    ASSERT_EQ(SaveData::GetAllStar(), 29);
    // Exactly the price of the lock, so the balance has to end at 0.
    SaveData::SetDiamond(15);
    GameController::SetStageNumber(25);
    OpenStageSelect();
    StageSelectManager* select = StageSelectManager::Instance();
    ASSERT_EQ(select->nowPage, 2);
    EXPECT_EQ(select->maxPage, 2);
    EXPECT_TRUE(select->leftButton->activeSelf());
    StageNode* node = Node(4);
    ASSERT_EQ(node->_stageNum, 25);
    EXPECT_TRUE(node->lockObject->activeSelf());
    EXPECT_TRUE(Covered(node));
    EXPECT_FALSE(node->button->interactable());
    EXPECT_EQ(node->lockStarText->text, "29/30");
    EXPECT_EQ(node->lockDiamondText->text, "15");
    EXPECT_FALSE(Node(3)->lockObject->activeSelf()) << "stage 24 has no lock";
    EXPECT_FALSE(Covered(Node(3)));

    // Too few stars: the notice says how many are missing and the lock stays.
    Tap(node->lockObject->Find("StarButton"));
    StageLockWindow* notice = node->stageLockWindow;
    ASSERT_TRUE(notice->window->object()->activeSelf());
    EXPECT_EQ(notice->requireText->text, "あと★1個で解放できます");
    EXPECT_EQ(notice->needText->text, "★30個で解放");
    // The release is looked up by the lock's id and not by the stage number: lock 1 is the one at
    // stage 25.
    EXPECT_FALSE(SaveData::CheckReleaseStage(1));
    app->PressBack();
    Frames(1);
    EXPECT_EQ(Scene(), "StageSelect") << "the back key waits while a dialog is open";
    notice->window->Close();
    // The notice needs time to close before the diamond button is tapped, as an open dialog would
    // be in the way.
    Frames(20);

    // Diamonds open it through the confirm dialog.
    Tap(node->lockObject->Find("DiamondButton"));
    DiamondConfirm* confirm = DiamondConfirm::Instance();
    ASSERT_TRUE(confirm->dialog->object()->activeSelf());
    EXPECT_EQ(confirm->confirmText->text, "ダイヤを15個使いますか？");
    Frames(10);
    Tap(confirm->dialog->object()->Find("Frame/OK"));
    // Release and payment are saved with the tap itself, before the unlock has finished on screen.
    // The blocker covers the time between, and the node is checked for its open state only after
    // that.
    EXPECT_TRUE(SaveData::CheckReleaseStage(1));
    EXPECT_EQ(SaveData::Diamond(), 0);
    EXPECT_TRUE(select->uiColliderObject->activeSelf());
    app->PressBack();
    Frames(1);
    EXPECT_EQ(Scene(), "StageSelect") << "the back key waits for the unlock";
    ASSERT_TRUE(FramesUntil([&] { return !select->uiColliderObject->activeSelf(); }, 120));
    EXPECT_FALSE(Covered(node));
    EXPECT_TRUE(node->button->interactable());
    EXPECT_FALSE(node->lockedKeyObject->activeSelf());

    // The back key leads home once nothing is in the way.
    Frames(5);
    app->PressBack();
    ASSERT_TRUE(FramesUntil([&] { return Scene() == "Title"; }));
}

TEST_F(MenuScenarioTest, EnoughStarsOpenTheLockForFreeAndItStaysOpen) {
    // Six stages with two stars and eighteen with one make exactly 30, so reaching the number is
    // enough.
    for (int stage = 1; stage <= 24; ++stage) SaveData::SetStar(stage, stage <= 6 ? 2 : 1);
    SaveData::SetDiamond(3);
    GameController::SetStageNumber(25);
    OpenStageSelect();
    StageNode* node = Node(4);
    ASSERT_TRUE(node->lockObject->activeSelf());
    // The lock stays closed on its own even with enough stars. This tap releases it, without a
    // dialog and without touching the diamonds.
    Tap(node->lockObject->Find("StarButton"));
    EXPECT_TRUE(SaveData::CheckReleaseStage(1));
    EXPECT_EQ(SaveData::Diamond(), 3);
    EXPECT_EQ(DialogOpenClose::GetOpenedDialogNum(), 0);

    // Fewer stars later (a restore) do not close it again.
    SaveData::SetStarData("");
    // Now 24 stars in all, below the 30 needed. The release saved for lock 1 has to win over the
    // count.
    for (int stage = 1; stage <= 24; ++stage) SaveData::SetStar(stage, 1);
    OpenStageSelect();
    EXPECT_FALSE(Node(4)->lockObject->activeSelf());
    EXPECT_FALSE(Covered(Node(4)));
}

TEST_F(MenuScenarioTest, NoLifeOpensTheBuyDialogAndKeepsTheStage) {
    // Filling up and then taking all five leaves zero lives whatever the save held before.
    SaveData::SetLife(5);
    SaveData::AddLife(-5);
    GameController::SetStageNumber(1);
    OpenStageSelect();
    Tap(Node(0)->object());
    // The refusal must come before any switch begins: after these frames the scene is the same and
    // no fade has started.
    Frames(2);
    EXPECT_TRUE(LifeManager::Instance()->buyDialog->object()->activeSelf());
    EXPECT_EQ(Scene(), "StageSelect");
    EXPECT_FALSE(FadeInOut::IsActive());
    EXPECT_EQ(GameController::StageNumber(), 1);
    EXPECT_EQ(SaveData::Life(), 0);
}

// A video life, then the screen left and opened again: the second offer waits for the cool-down.
TEST_F(MenuScenarioTest, TheVideoLifeWaitsOutItsCoolDownWhenTheScreenIsReopened) {
    SaveData::SetLife(5);
    SaveData::AddLife(-5);
    GameController::SetStageNumber(1);
    // Looks the dialog up at every call because the screen is opened twice. A pointer kept from
    // the first visit would belong to a scene that is gone.
    auto buyDialogElement = [](const char* path) {
        return LifeManager::Instance()->buyDialog->object()->Find(path);
    };
    // Goes only as far as asking for a video: a stage tapped without lives opens the buy dialog,
    // and its video button is pressed. The first time a second dialog follows and has to be
    // confirmed by the test.
    auto watchOneVideo = [&] {
        Tap(Node(0)->object());
        ASSERT_TRUE(FramesUntil([] { return LifeManager::Instance()->buyDialog->object()->activeSelf(); }));
        Frames(20);
        Tap(buyDialogElement("Frame/Video"));
        Frames(20);
    };

    OpenStageSelect();
    // The offer depends on a loaded video, so the first round must not start before one is ready.
    ASSERT_TRUE(FramesUntil([] { return AdVideo::Instance() && AdVideo::Instance()->adReady; }));
    watchOneVideo();
    eng::Object* movie = LifeManager::Instance()->movieDialog->object();
    ASSERT_TRUE(movie->activeSelf());
    Tap(movie->Find("Frame/Watch"));
    ASSERT_TRUE(FramesUntil([] { return SaveData::Life() == 1; }));
    Frames(30);

    SaveData::AddLife(-1);  // spent on a stage
    // The screen is left and built again, so the cool-down cannot live in the buy dialog alone.
    app->engine().scenes().LoadScene("Title");
    Frames(30);
    OpenStageSelect();
    watchOneVideo();
    EXPECT_FALSE(LifeManager::Instance()->buyMovieButton->interactable());
    EXPECT_FALSE(LifeManager::Instance()->movieDialog->object()->activeSelf());
    // Taps the disabled button once more and waits far longer than the first round needed, to
    // catch a video that would start late.
    Tap(buyDialogElement("Frame/Video"));
    Frames(200);
    EXPECT_FALSE(LifeManager::Instance()->movieDialog->object()->activeSelf());
    EXPECT_EQ(SaveData::Life(), 0);
}

// The stage select's settings lead to the present box as the title's do.
TEST_F(MenuScenarioTest, TheStageSelectSettingsOpenThePresentBox) {
    OpenStageSelect();
    Tap(eng::Object::FindObject("Canvas")->Find("SettingButton"));
    Frames(20);
    // The present box exists from the start with its window closed, so the tap below has something
    // to open.
    ASSERT_NE(GiftWinodw::Instance(), nullptr);
    EXPECT_FALSE(GiftWinodw::Instance()->window->object()->activeSelf());
    Tap(eng::Object::FindObject("Dialog Canvas")->Find("SettingWindow/Frame/PresentButton"));
    ASSERT_TRUE(FramesUntil([] { return GiftWinodw::Instance()->window->object()->activeSelf(); }, 30));
}

// The page opens with the chosen stage in the middle of the list.
TEST_F(MenuScenarioTest, ChosenStageIsScrolledToTheMiddle) {
    // Clearing 1 to 14 makes 15 the next open stage. It is index 14 on page 1, well away from the
    // top of the list.
    for (int stage = 1; stage <= 14; ++stage) SaveData::SetStar(stage, 3);
    GameController::SetStageNumber(15);
    OpenStageSelect();
    StageSelectManager* select = StageSelectManager::Instance();
    auto centreY = [](eng::RectTransform* rect) {
        auto corners = rect->WorldCorners();
        return (corners[0].y + corners[2].y) * 0.5f;
    };
    // World corners include the scroll offset, so the two centres can be compared directly, within
    // one unit.
    EXPECT_NEAR(centreY(Node(14)->object()->GetComponent<eng::RectTransform>()),
                centreY(select->scrollRect->viewRect()), 1.f);
    EXPECT_EQ(select->scrollRect->movementType(), eng::ScrollMovement::Elastic) << "restored after the move";
}

// The result's stage-select button switches with the full fade; the screen also uncovers itself, and
// both end with the overlay hidden and the switch over.
TEST_F(MenuScenarioTest, FullFadeIntoStageSelectSettles) {
    GameController::SetStageNumber(1);
    SceneChange::FadeInOut("StageSelect");
    ASSERT_TRUE(FramesUntil([&] { return Scene() == "StageSelect" && !SceneLoader::IsActive(); }));
    ASSERT_TRUE(FramesUntil([] { return !FadeInOut::IsActive(); }, 60));
    Frames(3);
    // The tap proves more than the flags above: an overlay left over from either fade would
    // swallow it and the game would not start.
    Tap(Node(0)->object());
    EXPECT_TRUE(FramesUntil([&] { return Scene() == "Game"; }));
}

// Now and then a rabbit runs across the background, from one side to the other, facing its run.
TEST_F(MenuScenarioTest, RabbitsRunAcrossTheBackground) {
    OpenStageSelect();
    StageSelectManager* select = StageSelectManager::Instance();
    eng::RectTransform* rabbit = select->rabbitAnimation1Image->rectTransform();
    // The rabbit waits out of sight to the left of the middle, so its first run goes to the right.
    ASSERT_LT(rabbit->anchoredPosition().x, 0.f);
    ASSERT_TRUE(FramesUntil([&] { return select->isAnimated; }, 120));
    EXPECT_GT(rabbit->object()->transform().localScale().x, 0.f) << "runs right, faces right";
    ASSERT_TRUE(FramesUntil([&] { return !select->isAnimated; }, 120));
    // Just out of sight on the far side: half the picture beyond half the area.
    const float edge = (rabbit->rect().width + select->animationContet->rect().width) * 0.5f;
    EXPECT_NEAR(rabbit->anchoredPosition().x, edge, 0.01f);
    EXPECT_EQ(select->animationIndex, 1);
    EXPECT_GE(select->animationCount, 1.f);
    EXPECT_LE(select->animationCount, 3.f);
}

TEST_F(MenuScenarioTest, ReturningToTheTitleKeepsMusicAndStageList) {
    OpenTitle();
    ASSERT_TRUE(FramesUntil([] { return !TitleManager::Instance()->uiColliderObject->activeSelf(); }));
    // The address is kept because the size alone would not show a rebuild: a list filled again
    // with the same stages has the same count.
    const MstStage* first = &GameController::masterStageList.front();
    const size_t count = GameController::masterStageList.size();
    GameController::NowBGM = "BGM_title";
    app->engine().scenes().LoadScene("Title");
    Frames(2);
    EXPECT_EQ(&GameController::masterStageList.front(), first) << "the list is not rebuilt";
    EXPECT_EQ(GameController::masterStageList.size(), count);
    // With another name playing, the title has to put its own music back, which the matching name
    // above could not show.
    GameController::NowBGM = "BGM_game";
    app->engine().scenes().LoadScene("Title");
    Frames(2);
    EXPECT_EQ(GameController::NowBGM, "BGM_title");
}

}  // namespace

namespace {

// Saves the title and a stage select page with a closed lock, for a look at the screens:
// build/release/bin/progress_menu_tests --gtest_filter='MenuScreenshotTest.*' writes them to
// the temporary folder's bw-menu-shots.
TEST_F(MenuScenarioTest, MenuScreenshotTest) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "bw-menu-shots";
    std::filesystem::create_directories(folder);
    std::string error;
    OpenTitle();
    ASSERT_TRUE(FramesUntil([] { return !TitleManager::Instance()->uiColliderObject->activeSelf(); }));
    Frames(10);
    ASSERT_TRUE(app->Screenshot((folder / "title.png").string(), error)) << error;

    // The stars run 2, 3, 1 and add up to 48, more than the lock needs. It is still shown closed
    // because only a tap releases it.
    for (int stage = 1; stage <= 24; ++stage) SaveData::SetStar(stage, stage % 3 + 1);
    SaveData::SetDiamond(42);
    // Stage 21 opens page 2, where the lock of stage 25 is in the picture.
    GameController::SetStageNumber(21);
    OpenStageSelect();
    Frames(30);
    ASSERT_TRUE(app->Screenshot((folder / "stage-select.png").string(), error)) << error;
    // Catches an empty or broken file only. What the pictures show is left to the eye.
    EXPECT_GT(std::filesystem::file_size(folder / "stage-select.png"), 1000u);

    Tap(Node(4)->lockObject->Find("DiamondButton"));
    Frames(20);
    ASSERT_TRUE(app->Screenshot((folder / "diamond-confirm.png").string(), error)) << error;
    // Closed before the next dialog opens, so that each picture holds one dialog.
    DiamondConfirm::Instance()->dialog->Close();
    Frames(20);
    // Opens the dialog directly, so the lives do not have to be used up for the picture.
    LifeManager::OpenBuy();
    Frames(20);
    ASSERT_TRUE(app->Screenshot((folder / "buy-lives.png").string(), error)) << error;
}

}  // namespace
