/*
 * Drives the diamond dialog, the life dialogs and the header in one small menu scene, and reads
 * the results from SaveData, the shown texts and the captured log. A purchase goes through the
 * confirm dialog, and its effect and price are applied only on OK. The header catches up when
 * frames run, so the tests call engine.Run before reading it. They move the date forward
 * themselves through the overridden now. The last test makes static calls with no scene at all.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/data/MemoryPrefs.h"
#include "engine/data/Prefs.h"
#include "engine/data/ScopedNowOverride.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "play/GameController.h"
#include "progress/DiamondConfirm.h"
#include "progress/Header.h"
#include "progress/LifeManager.h"
#include "save/SaveData.h"
#include "uikit/DialogOpenClose.h"

namespace {

// A scene with the header, the life dialogs and the diamond dialog, as the menu screens carry them.
class EconomyDialogsTest : public ::testing::Test {
  protected:
    // Declared before the engine, which takes its address, so that it is destroyed after the
    // engine.
    eng::ManualClock clock;
    eng::Engine engine{&clock};
    eng::ScopedNowOverride now{eng::DateTime::FromTicks(638'000'000'000'000'000)};
    Header* header = nullptr;

    void SetUp() override {
        // A new in-memory store for each test keeps the lives and diamonds of one test out of the
        // next.
        eng::Prefs::SetCurrent(std::make_shared<eng::MemoryPrefs>());
        eng::Canvas::SetScreenSize({720, 1280});
        // A static flag outlives the scene, so it is cleared here and again in TearDown; one test
        // below turns it on.
        GameController::DebugMode = false;
        // The builder runs when the scene is loaded, and only then does header get its value.
        engine.scenes().Register("Menu", 30, [this] {
            eng::Object* canvas = eng::Object::Create("Canvas");
            canvas->AddComponent<eng::Canvas>();
            header = Header::Create(canvas);
            LifeManager::Create(canvas);
            DiamondConfirm::Create(canvas);
        });
        engine.scenes().LoadSceneNow("Menu");
        engine.Run(1);
    }
    void TearDown() override { GameController::DebugMode = false; }

    static bool Showing(DialogOpenClose* dialog) { return dialog->object()->activeSelf(); }
    static DiamondConfirm& Confirm() { return *DiamondConfirm::Instance(); }
    static void ClickOk() {
        Confirm().dialog->object()->Find("Frame/OK")->GetComponent<eng::Button>()->Press();
    }
};

TEST_F(EconomyDialogsTest, SpendingRunsTheEffectFirstThenTakesAndReportsTheDiamonds) {
    SaveData::SetDiamond(5);
    // Stays at -1 if the effect never runs; 5 afterwards proves that it ran before the price was
    // taken.
    int diamondsWhenBought = -1;
    DiamondConfirm::Open(
        5, [&] { diamondsWhenBought = SaveData::Diamond(); }, DiamondConfirm::AddType::BuyShuffle);
    ASSERT_TRUE(Showing(Confirm().dialog.Get()));
    EXPECT_EQ(Confirm().confirmText->text, "ダイヤを5個使いますか？");
    eng::LogCapture log;
    ClickOk();
    EXPECT_EQ(diamondsWhenBought, 5);
    EXPECT_EQ(SaveData::Diamond(), 0);
    EXPECT_FALSE(Showing(Confirm().dialog.Get()));
    // The history report and the backup are posted at once; with no backend configured here they fail
    // straight away and log what they posted.
    EXPECT_TRUE(log.Contains(
        "Url : /History/InsertDiamond\nPost generate_id : ********\nPost type_name : "
        "シャッフル購入\nPost type_id : 9\nPost add_num : -5\nPost rest_num : 0\nPost debug : 0"));
    // The posted 0 shows that the backup goes out after the five diamonds are taken.
    EXPECT_TRUE(log.Contains("Url : /Save/Save\nPost generate_id : ********\nPost diamond : 0"));
}

TEST_F(EconomyDialogsTest, TooFewDiamondsOrAFreePriceChangeNothing) {
    SaveData::SetDiamond(4);
    bool bought = false;
    DiamondConfirm::Open(
        5, [&] { bought = true; }, DiamondConfirm::AddType::BuyHint);
    ClickOk();
    EXPECT_FALSE(bought);
    EXPECT_EQ(SaveData::Diamond(), 4);
    EXPECT_TRUE(Showing(Confirm().dialog.Get())) << "the dialog stays open";

    // The refused purchase left the dialog open, so it is closed by hand; otherwise the check
    // below could not tell whether the free price had opened it.
    Confirm().dialog->object()->SetActive(false);
    DiamondConfirm::Open(
        0, [&] { bought = true; }, DiamondConfirm::AddType::BuyHint);
    EXPECT_FALSE(Showing(Confirm().dialog.Get()));
    EXPECT_FALSE(bought);
}

TEST_F(EconomyDialogsTest, GainsAndDebugChangesNeverGoBelowZero) {
    SaveData::SetDiamond(3);
    eng::LogCapture log;
    // Three less ten stops at 0, while the report carries the full -10 and the rest of 0.
    DiamondConfirm::AddDiamond(-10, DiamondConfirm::AddType::Present);
    EXPECT_EQ(SaveData::Diamond(), 0);
    EXPECT_TRUE(
        log.Contains("Post type_name : プレゼント\nPost type_id : 4\nPost add_num : -10\nPost rest_num : 0"))
        << "the asked amount is reported";
    DiamondConfirm::AddDiamond(8, DiamondConfirm::AddType::ShuffleRefund);
    EXPECT_EQ(SaveData::Diamond(), 8);

    DiamondConfirm::DebugAdd(100);
    EXPECT_EQ(SaveData::Diamond(), 8) << "developer buttons need the debug switch";
    GameController::DebugMode = true;
    DiamondConfirm::DebugAdd(100);
    EXPECT_EQ(SaveData::Diamond(), 108);
    DiamondConfirm::DebugAdd(-500);
    EXPECT_EQ(SaveData::Diamond(), 0);
}

TEST_F(EconomyDialogsTest, BuyingLivesGoesThroughTheDiamondDialog) {
    SaveData::SetLife(3);
    SaveData::SetLifeDateTime(eng::DateTime::Now());
    SaveData::SetDiamond(12);
    LifeManager::OpenBuy();
    LifeManager& lives = *LifeManager::Instance();
    ASSERT_TRUE(Showing(lives.buyDialog.Get()));
    EXPECT_EQ(lives.buyTitleText->text, "ライフx5");
    EXPECT_EQ(lives.buyPriceText->text, "x10");
    // This only asks: the confirm dialog now holds the price of 10. OK then makes 3 + 5 = 8 lives
    // and 12 - 10 = 2 diamonds.
    lives.ClickBuy();
    EXPECT_EQ(Confirm().needNum, 10);
    EXPECT_EQ(SaveData::Life(), 3) << "nothing before OK";
    ClickOk();
    EXPECT_EQ(SaveData::Life(), 8);
    EXPECT_EQ(SaveData::Diamond(), 2);
    EXPECT_TRUE(Showing(lives.resultDialog.Get()));
    engine.Run(2);
    EXPECT_EQ(header->lifeNumText->text, "8");
    EXPECT_EQ(header->lifeTimeText->text, "満タン");
    EXPECT_EQ(header->diamondNumText->text, "2");
}

TEST_F(EconomyDialogsTest, AnUnwatchedVideoGivesNothingAndAWatchedOneStartsTheCoolDown) {
    SaveData::SetLife(0);
    SaveData::SetLifeDateTime(eng::DateTime::Now());
    LifeManager::OpenMovie();
    LifeManager& lives = *LifeManager::Instance();
    // The click alone grants nothing; the life comes from MovieResult, which the test calls itself
    // further down.
    lives.ClickMovie();
    EXPECT_EQ(SaveData::Life(), 0);
    EXPECT_TRUE(Showing(lives.movieDialog.Get()));
    engine.Run(1);
    EXPECT_TRUE(header->lifeMovieButton->interactable()) << "a fresh install may take a video life at once";
    EXPECT_FALSE(header->lifeMovieTimeObject->activeSelf());

    lives.MovieResult();
    EXPECT_EQ(SaveData::Life(), 1);
    // One second into a six-hour wait leaves 05:59:59. The further 6 * 3600 seconds then pass its
    // end by one second and free the button.
    now.AdvanceSeconds(1);
    engine.Run(1);
    EXPECT_FALSE(header->lifeMovieButton->interactable());
    EXPECT_TRUE(header->lifeMovieTimeObject->activeSelf());
    EXPECT_EQ(header->lifeMovieTimeText->text, "05:59:59");
    now.AdvanceSeconds(6 * 3600);
    engine.Run(1);
    EXPECT_TRUE(header->lifeMovieButton->interactable());
    EXPECT_FALSE(header->lifeMovieTimeObject->activeSelf());
}

TEST_F(EconomyDialogsTest, HeaderCountsDownToTheNextLife) {
    SaveData::SetLife(5);
    // Going from 5 to 4 starts a wait of 1800 seconds. After 1735 of them 65 are left, shown as
    // 1:05, and once those have passed the life is back and the header shows the full text.
    SaveData::AddLife(-1);
    now.AdvanceSeconds(1800 - 65);
    engine.Run(1);
    EXPECT_EQ(header->lifeNumText->text, "4");
    EXPECT_EQ(header->lifeTimeText->text, "1:05");
    now.AdvanceSeconds(65);
    engine.Run(1);
    EXPECT_EQ(header->lifeNumText->text, "5");
    EXPECT_EQ(header->lifeTimeText->text, "満タン");
}

TEST(EconomyWithoutDialogsTest, StaticCallsDoNothingInASceneWithoutTheDialogs) {
    // There is no fixture here, so the test puts in its own store.
    eng::Prefs::SetCurrent(std::make_shared<eng::MemoryPrefs>());
    SaveData::SetDiamond(20);
    ASSERT_EQ(DiamondConfirm::Instance(), nullptr);
    ASSERT_EQ(LifeManager::Instance(), nullptr);
    bool bought = false;
    DiamondConfirm::Open(
        5, [&] { bought = true; }, DiamondConfirm::AddType::BuyPause);
    // Even a plain gain is ignored without the dialog: the count stays at 20 instead of reaching
    // 25.
    DiamondConfirm::AddDiamond(5, DiamondConfirm::AddType::LoginBonus);
    LifeManager::OpenBuy();
    LifeManager::OpenMovie();
    EXPECT_FALSE(bought);
    EXPECT_EQ(SaveData::Diamond(), 20);
}

}  // namespace
