/*
 * Plays whole flows of the Game scene through taps and the back key: using and buying items,
 * pausing, the no-pair and time-up panels, the life window, quitting and the result dialog. A tap
 * is aimed at the middle of a named element and fed as one frame of press and one of release. The
 * tests then compare the controller's state, the saved stocks, lives and diamonds, and the stage
 * reports caught by a replaced hook. Checks on held time read the clock while something covers the
 * board and again on the first step that moves it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "ads/AdVideo.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "play/DiamondExchangeManager.h"
#include "play/FailedConfirmPanel.h"
#include "play/HelpWindow.h"
#include "play/PauseDialog.h"
#include "play/PlaySeams.h"
#include "progress/DiamondConfirm.h"
#include "progress/LifeManager.h"
#include "save/SaveData.h"
#include "uikit/DialogOpenClose.h"
#include "uikit/LoadingPanel.h"

namespace {

using gamescene::LooseTiles;
using gamescene::StageText;
using gamescene::TileSpec;

// The play time one step takes off the clock; the checks on where the clock goes on from subtract
// it exactly once.
constexpr float Frame = 1.0f / 30;
const std::string ItemBar = "Canvas/ItemBar/";
const std::string ItemDialog = "Canvas/ItemDialog/Frame/";
const std::string UseStock = ItemDialog + "StockUsePattern/UseStockButton";
const std::string UseDiamonds = ItemDialog + "DiamondUsePattern/UseDiamondButton";
const std::string ConfirmOk = "Canvas/DiamondConfirm/Dialog/Frame/OK";
// The order matters: the index is also the item's kind in the charge test, where it is cast to the
// exchange type, and the index into the controller's button list.
const char* const ItemButtons[3] = {"ShuffleItem/Button", "HintItem/Button", "StopItem/Button"};

// The Game scene played the way a player meets it: every press is a tap at the middle of the element on
// screen, so whatever covers it takes the tap instead.
class PlayFlowTest : public gamescene::GameSceneTest {
  protected:
    // Filled by the hook set in SetUp, one entry for each report the stage sends, so a test can
    // tell one report from two or none.
    std::vector<PlaySeams::StageReport> reports;

    void SetUp() override {
        GameSceneTest::SetUp();
        eng::EventSystem::Install(engine);
        // The reset comes before the hook is set, since the other way round it would wipe the
        // hook.
        PlaySeams::Reset();
        PlaySeams::Current().insertStage = [this](const PlaySeams::StageReport& r) { reports.push_back(r); };
        // Leaving the stage needs a scene to land in; a placeholder is enough, as the quit test
        // only asks for the active scene's name.
        engine.scenes().Register("StageSelect", 3, [] { eng::Object::Create("StageSelectPlaceholder"); });
        SaveData::SetStartVideoGiftUse(0);
        // Every item's button is shown from the stage of its own page.
        for (int stage : DiamondExchangeManager::ShownFromStage) SaveData::SetStar(stage, 1);
    }
    void TearDown() override {
        // The hook holds a pointer to this fixture, so it is dropped before the fixture goes away.
        PlaySeams::Reset();
        eng::EventSystem::Uninstall();
        GameSceneTest::TearDown();
    }

    // A stage of eight loose tiles with a 300-second clock, started.
    GameController* OpenPlaying() { return OpenStarted(StageText(LooseTiles("AAAAAAAA"), "300_200_100")); }

    // Taps the middle of the element as it shows on screen; nothing when it is not shown. The name of
    // what took the tap (the element itself or whatever covers it) is returned.
    std::string TapAt(const std::string& path) {
        eng::Object* element = eng::Object::FindObject(path);
        if (!element || !element->activeInHierarchy()) return "";
        auto corners = element->GetComponent<eng::RectTransform>()->WorldCorners();
        // Corners 0 and 2 lie opposite each other, so half their sum is the middle, whatever the
        // element's pivot.
        const glm::vec2 centre = (corners[0] + corners[2]) * 0.5f;
        // Asked before the press, because the tap itself may close or move what it hits and the
        // answer would then name something else.
        const eng::UiHit hit = eng::EventSystem::Raycast(centre);
        const std::string took = hit ? hit.graphic->object()->Path() : "";
        eng::Input::FeedPointerDown(centre);
        // Press and release get a frame each, so a full tap costs two frames of play if the clock
        // is running.
        Frames(1);
        eng::Input::FeedPointerUp(centre);
        Frames(1);
        return took;
    }
    // Lets a dialog's opening or closing animation end, as a player waits for it before the next tap.
    void LetDialogsSettle() { Frames(15); }
    static bool Shown(const std::string& path) {
        eng::Object* element = eng::Object::FindObject(path);
        return element && element->activeInHierarchy();
    }
    // Gives all three items the same stock; zero is what brings up the diamond pattern of the item
    // dialog in place of the stock pattern.
    static void SetStocks(int stock) {
        SaveData::SetItemShuffle(stock);
        SaveData::SetItemHint(stock);
        SaveData::SetItemStop(stock);
    }
    // Holds for a second while the cover is up, then, once it has gone, the clock goes on from exactly
    // where it stood.
    void ExpectHeldThenResumed(GameController* game, const std::function<void()>& close) {
        // Callers must have the cover up already. The comparison below is exact, so even a single
        // step of play under the cover fails it.
        const float held = game->time();
        Frames(30);
        EXPECT_EQ(game->time(), held) << "the clock ran under the cover";
        close();
        // Closing can take a varying number of frames, so this stops at the first step that moves
        // the clock. From 300 that step must read about 299.967; a clock that caught up on the
        // covered time would read far less.
        Until([&] { return game->time() != held; }, 60);
        EXPECT_NEAR(game->time(), held - Frame, 1e-4f) << "the clock jumped when it went on";
    }
};

TEST_F(PlayFlowTest, TheClockHoldsWhilePlayIsNotPossibleAndGoesOnWhereItStood) {
    struct Case {
        // One way of stopping play: what covers the board, how a player brings it up, and how it
        // is taken away again until play goes on.
        std::string cover;
        std::function<void(GameController*)> open;
        std::function<void(GameController*)> close;
    };
    const Case cases[] = {
        {"the item dialog", [this](GameController*) { TapAt(ItemBar + ItemButtons[1]); },
         [this](GameController*) { TapAt(ItemDialog + "StockUsePattern/CloseButton"); }},
        {"the diamond dialog",
         [this](GameController*) {
             // The shared setup gave every item one in stock, so it is emptied here to reach the
             // diamond button and the confirmation behind it.
             SetStocks(0);
             TapAt(ItemBar + ItemButtons[1]);
             TapAt(UseDiamonds);
         },
         [this](GameController*) {
             // Closed from the top down: the confirmation lies over the item dialog and would take
             // the tap meant for the cross beneath it.
             TapAt("Canvas/DiamondConfirm/Dialog/Frame/CloseButton");
             LetDialogsSettle();
             TapAt(ItemDialog + "DiamondUsePattern/CloseButton");
         }},
        {"the pause",
         [this](GameController*) {
             eng::Input::FeedBackKey();
             Frames(1);
         },
         [this](GameController*) { TapAt("Canvas/PauseDialog/Frame/ResumeButton"); }},
        {"the help from the pause",
         [this](GameController*) {
             eng::Input::FeedBackKey();
             Frames(1);
             TapAt("Canvas/PauseDialog/Frame/HelpButton");
         },
         [this](GameController*) {
             TapAt("Canvas/HelpWindow/Frame/CloseButton");
             LetDialogsSettle();
             TapAt("Canvas/PauseDialog/Frame/ResumeButton");
         }},
        {"an advertisement's cover",
         [this](GameController*) {
             // The test builds its own panel with the canvas hidden, and runs one frame before the
             // static call that opens it.
             eng::Object* root = eng::Object::Create("LoadingPanel");
             auto* panel = root->AddComponent<LoadingPanel>();
             panel->loadingCanvas = eng::Object::Create("Loading", root)->AddComponent<eng::CanvasGroup>();
             panel->loadingCanvas->object()->SetActive(false);
             Frames(1);
             LoadingPanel::OpenLoad();
         },
         [](GameController*) { LoadingPanel::CloseLoad(); }},
        {"the shuffle that found no deal",
         [](GameController* g) { g->items.itemShuffleFailedDialog->SetActive(true); },
         [this](GameController*) { TapAt("Canvas/ItemShuffleFailedDialog/Frame/OkButton"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cover);
        // Set again for every cover, because the diamond case leaves the stocks empty behind it.
        SetStocks(1);
        SaveData::SetDiamond(20);
        GameController* game = OpenPlaying();
        Frames(5);
        c.open(game);
        // Without this, a cover that never opened would show up only as a running clock, which
        // points at the wrong cause.
        ASSERT_TRUE(game->PlayHeld());
        ExpectHeldThenResumed(game, [&] { c.close(game); });
        EXPECT_FALSE(game->gameEnd);
    }
}

TEST_F(PlayFlowTest, TheStageStartTutorialHoldsTheClockUntilItsOk) {
    // Twenty-one copies of one stage, so that stage number 21 has data to open; the first number,
    // 60, is the clock's start.
    StageData::Replace(std::vector<std::string>(21, StageText(LooseTiles("AAAAAAAA"), "60_50_40")));
    SaveData::SetStar(21, 0);
    GameController::SetStageNumber(21);
    engine.scenes().LoadSceneNow("Game");
    GameController* game = GameController::Instance();
    Until([&] { return game->gameStarted; });
    ASSERT_TRUE(Shown("Canvas/HelpWindow"));
    Frames(30);
    // Exactly the starting time: the tutorial is up before the first step of play, so not even one
    // frame may be missing after a second of waiting.
    EXPECT_EQ(game->time(), 60.0f);
    ExpectHeldThenResumed(game, [&] { TapAt("Canvas/HelpWindow/Frame/OKButton"); });
}

// A quick second tap, on the dialog while it closes or on the item's button while the item takes effect,
// neither charges again nor starts a second effect.
TEST_F(PlayFlowTest, OneTapIsOneChargeAndOneEffect) {
    // An item by its kind, 0 shuffle, 1 hint and 2 stop, and whether it is paid from the stock or
    // in diamonds.
    struct Case {
        int kind;
        bool fromStock;
    };
    const Case cases[] = {{0, true}, {0, false}, {1, true}, {1, false}, {2, true}, {2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.kind) + (c.fromStock ? " from stock" : " for diamonds"));
        // The flag is static and a used hint turns it on, so it would outlive the scene and reach
        // the next case.
        GameController::CheatSameFlg = false;
        SetStocks(c.fromStock ? 3 : 0);
        SaveData::SetDiamond(20);
        GameController* game = OpenPlaying();
        const std::string button = ItemBar + ItemButtons[c.kind];
        TapAt(button);
        if (c.fromStock) {
            TapAt(UseStock);
            // No settling in between: the second tap must land while the dialog is still on its
            // way out.
            TapAt(UseStock);
        } else {
            TapAt(UseDiamonds);
            TapAt(ConfirmOk);
            // The whole purchase is tried twice, so both the item dialog and the confirmation get
            // a second tap while closing.
            TapAt(UseDiamonds);
            TapAt(ConfirmOk);
        }
        TapAt(button);
        // Five seconds of frames, enough for the effect to end and for a wrongly started second
        // one to show in the counts.
        Frames(150);
        // One charge takes the stock from 3 to 2, or the diamonds from 20 to 15 with the stock
        // staying at 0; a double charge would leave 1 or 10.
        EXPECT_EQ(DiamondExchangeManager::Stock(static_cast<DiamondExchangeManager::ExchangeType>(c.kind)),
                  c.fromStock ? 2 : 0);
        EXPECT_EQ(SaveData::Diamond(), c.fromStock ? 20 : 15);
        const ItemUse& items = game->items;
        const int uses[3] = {items.useItemCount1, items.useItemCount2, items.useItemCount3};
        EXPECT_EQ(uses[c.kind], 1);
        EXPECT_FALSE(items.itemPending) << "the item never finished taking effect";
        EXPECT_EQ(GameSound::Count(c.kind == 0   ? "SE_itemshuffle"
                                   : c.kind == 1 ? "SE_itemhint2"
                                                 : "SE_itempause"),
                  1);
        // Sounds add up over the whole test, so the record is emptied for the next case to count
        // from zero.
        GameSound::ClearRecord();
    }
}

// The hint's wait before it marks the pairs is play time: a pause in it does not shorten it.
TEST_F(PlayFlowTest, TheHintsWaitStandsStillWhilePaused) {
    SetStocks(1);
    GameController* game = OpenPlaying();
    TapAt(ItemBar + ItemButtons[1]);
    LetDialogsSettle();
    TapAt(UseStock);
    LetDialogsSettle();
    eng::Input::FeedBackKey();
    Frames(1);
    ASSERT_TRUE(game->pauseDialog->object()->activeSelf());
    // Three seconds under the pause. The timer stays at zero until the hint really begins, so any
    // other value means the wait ran on.
    Frames(90);
    EXPECT_EQ(game->items.hintTimer, 0.0f) << "the hint began behind the pause";
    LetDialogsSettle();
    TapAt("Canvas/PauseDialog/Frame/ResumeButton");
    // Still zero half a second after resuming: had the wait run out behind the pause, the hint
    // would have begun by now.
    Frames(15);
    EXPECT_EQ(game->items.hintTimer, 0.0f);
    Until([&] { return game->items.hintTimer > 0.0f; }, 120);
    EXPECT_TRUE(GameController::CheatSameFlg);
}

// Gives two stacks of two tiles faces that leave no free pair.
GameController* WithoutAPair(GameController* game) {
    // Expects stacks at (2, 2) and (2, 8). Each face gets the top of one stack and the bottom of
    // the other: M1 lies free on the first, but its twin is covered by the M2 on the second, and
    // the same holds the other way round.
    game->PieceAt(1, 2, 2)->HaiNameSet(HaiName::M1, "M1");
    game->PieceAt(0, 2, 8)->HaiNameSet(HaiName::M1, "M1");
    game->PieceAt(1, 2, 8)->HaiNameSet(HaiName::M2, "M2");
    game->PieceAt(0, 2, 2)->HaiNameSet(HaiName::M2, "M2");
    // The faces were set by hand, so the controller has to look over the tiles again before it can
    // notice that no pair is left.
    game->UsePieceCheck();
    return game;
}

TEST_F(PlayFlowTest, AStockedShuffleIsUsableWhenNoPairIsLeft) {
    SetStocks(1);
    const std::vector<TileSpec> twoStacks = {{0, 2, 2}, {1, 2, 2}, {0, 2, 8}, {1, 2, 8}};
    GameController* game = WithoutAPair(OpenStarted(StageText(twoStacks, "300_200_100")));
    // No frame runs after the faces change, so the panel must be up by the time the check of the
    // tiles returns.
    ASSERT_TRUE(game->items.failedConfirmPanel->checkmateDialog->activeSelf());
    // Over the no-pair panel only the shuffle is offered.
    Frames(1);
    EXPECT_FALSE(game->items.itemButtonList[1]->IsInteractable());
    TapAt(ItemBar + ItemButtons[0]);
    ASSERT_TRUE(Shown(UseStock)) << "the item dialog did not open over the no-pair panel";
    TapAt(UseStock);
    // All three must hold: the item is no longer in use, the game counts as started again, and
    // nothing is pending. Looking for a pair sooner could meet a deal still under way.
    Until([&] { return !game->itemUsing && game->gameStarted && !game->items.itemPending; }, 300);
    EXPECT_EQ(SaveData::ItemShuffle(), 0);
    EXPECT_FALSE(game->items.failedConfirmPanel->isOpen());
    EXPECT_FALSE(game->checkmateChecking);
    EXPECT_FALSE(game->gameEnd);
    auto [a, b] = FreePair(game);
    EXPECT_NE(a, nullptr) << "the re-deal left no pair";
}

TEST_F(PlayFlowTest, TheItemsRestWhileTheTimeUpPanelIsShown) {
    SetStocks(1);
    GameController* game = OpenPlaying();
    // Less than one frame of a thirtieth, so the next step of play uses up the time.
    game->timer.clock.time = 0.01f;
    Until([&] { return game->items.failedConfirmPanel->timeOutDialog->activeSelf(); }, 10);
    Frames(1);
    for (eng::Button* button : game->items.itemButtonList) EXPECT_FALSE(button->IsInteractable());
    // The tap goes through the screen as well, so a button that only looks disabled but still
    // opens its dialog is caught.
    TapAt(ItemBar + ItemButtons[1]);
    EXPECT_FALSE(Shown(UseStock));
}

// The continue offer holds the clock; the seconds bought through the diamond dialog above it are where
// the clock goes on from.
TEST_F(PlayFlowTest, ATimeContinueBoughtOverTheTimeUpPanelGoesOnFromTheAddedSeconds) {
    SaveData::SetDiamond(20);
    GameController* game = OpenPlaying();
    game->timer.clock.time = 0.01f;
    Until([&] { return game->items.failedConfirmPanel->timeOutDialog->activeSelf(); }, 10);
    // Zero or just below: a last step from 0.01 ends near -0.023. The panel must hold the clock
    // there.
    const float up = game->time();
    Frames(30);
    EXPECT_EQ(game->time(), up);
    LetDialogsSettle();
    TapAt("Canvas/FailedConfirmPanel/TimeOutDialog/Frame/ContinueTime1Button");
    LetDialogsSettle();
    EXPECT_EQ(TapAt(ConfirmOk), ConfirmOk);
    EXPECT_EQ(SaveData::Diamond(), 15);
    EXPECT_FALSE(game->items.failedConfirmPanel->isOpen());
    EXPECT_LE(up, 0.f) << "the clock ran out";
    // The whole ten seconds, not ten minus the last step's overshoot below zero.
    const float bought = FailedConfirmPanel::ContinueTime1;
    // Stops at the first reading other than the full purchase. If the seconds were added to an
    // overshoot of -0.023, the clock would stand at 9.977 and the check below would fail.
    Until([&] { return game->time() != bought; }, 30);
    EXPECT_NEAR(game->time(), bought - Frame, 1e-4f);
    EXPECT_FALSE(game->gameEnd);
}

TEST_F(PlayFlowTest, TheDiamondDialogOpensAboveTheLifeWindow) {
    // With no life left, the retry further down opens the window for buying lives instead of
    // restarting the stage.
    SaveData::SetLife(0);
    SaveData::SetLifeDateTime(eng::DateTime::Now());
    SaveData::SetDiamond(20);
    GameController* game = OpenPlaying();
    game->GameOver(false, true);
    Until([&] { return game->result.resultFinished; }, 300);
    const std::string retry = "Canvas/ResultDialog/Frame/FailedButtons/RetryButton";
    ASSERT_EQ(TapAt(retry), retry);
    ASSERT_TRUE(Shown("Canvas/LifeManager/BuyDialog"));
    LetDialogsSettle();
    TapAt("Canvas/LifeManager/BuyDialog/Frame/Buy");
    ASSERT_TRUE(Shown(ConfirmOk));
    LetDialogsSettle();
    // The returned path names what took the tap, so this fails if the life window lies over the
    // confirmation, even where the button is shown.
    EXPECT_EQ(TapAt(ConfirmOk), ConfirmOk) << "the diamond dialog is covered";
    EXPECT_GT(SaveData::GetLife(), 0) << "the OK under the life window took no tap";
    EXPECT_LT(SaveData::Diamond(), 20);
}

// A second tap on quit, a tap on resume after it, or the time running out while the stage is left
// bring no second report.
TEST_F(PlayFlowTest, QuittingFromThePauseReportsTheStageOnce) {
    GameController* game = OpenPlaying();
    eng::Input::FeedBackKey();
    Frames(1);
    // Three frames' worth of time. The taps below and the wait for the next scene last longer, so
    // a clock still running would bring up the time-up panel and a second report.
    game->timer.clock.time = 0.1f;
    TapAt("Canvas/PauseDialog/Frame/QuitButton");
    TapAt("Canvas/PauseDialog/Frame/QuitButton");
    TapAt("Canvas/PauseDialog/Frame/ResumeButton");
    EXPECT_FALSE(game->items.failedConfirmPanel->isOpen());
    // The count is read only after the scene has changed, so a report sent late on the way out is
    // included.
    Until([&] { return engine.scenes().activeSceneName() == "StageSelect"; }, 300);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].result, 3);
}

TEST_F(PlayFlowTest, ResumingFromThePauseReturnsToTheBoardAsItWas) {
    GameController* game = OpenPlaying();
    auto [a, b] = FreePair(game);
    ASSERT_NE(a, nullptr);
    Tap(game, a);
    ASSERT_EQ(game->selection.keepPiece, a);
    const int left = game->RemainingCount();
    eng::Input::FeedBackKey();
    Frames(1);
    TapAt("Canvas/PauseDialog/Frame/HelpButton");
    LetDialogsSettle();
    TapAt("Canvas/HelpWindow/Frame/CloseButton");
    LetDialogsSettle();
    ExpectHeldThenResumed(game, [&] { TapAt("Canvas/PauseDialog/Frame/ResumeButton"); });
    EXPECT_EQ(game->selection.keepPiece, a);
    EXPECT_EQ(game->RemainingCount(), left);
    // Only the second tile is tapped. The count can fall by two only if the first was still
    // selected after the pause and the help.
    Tap(game, b);
    EXPECT_EQ(game->RemainingCount(), left - 2) << "the board did not take taps after the pause";
    EXPECT_TRUE(reports.empty());
}

TEST_F(PlayFlowTest, TheResultDialogSlidesAwayByItsCrossAndBackByTheArrow) {
    GameController* game = OpenPlaying();
    game->GameOver(false, true);
    Until([&] { return game->result.resultFinished; }, 300);
    ASSERT_TRUE(Shown("Canvas/ResultDialog/Frame/CloseButton")) << "the cross is hidden";
    TapAt("Canvas/ResultDialog/Frame/CloseButton");
    // The cross moves the dialog far off screen and leaves it active, so its position is what
    // tells shown from hidden.
    EXPECT_EQ(game->result.resultDialog->transform().localPosition(), glm::vec3(0, 10000, 0));
    TapAt("Canvas/ResultDialogSlideButton");
    EXPECT_EQ(game->result.resultDialog->transform().localPosition(), glm::vec3(0));
    // The same arrow works both ways: it brought the dialog back above and sends it off again
    // here.
    TapAt("Canvas/ResultDialogSlideButton");
    EXPECT_EQ(game->result.resultDialog->transform().localPosition(), glm::vec3(0, 10000, 0));
}

TEST_F(PlayFlowTest, TheResultOffersARetryForAWatchedVideoWithoutALife) {
    SaveData::SetLife(3);
    SaveData::SetLifeDateTime(eng::DateTime::Now());
    GameController* game = OpenPlaying();
    AdVideo* video = eng::Object::Create("AdVideo")->AddComponent<AdVideo>();
    game->GameOver(false, true);
    Until([&] { return game->result.resultFinished; }, 300);
    const std::string retryAd = "Canvas/ResultDialog/Frame/RetryAdButton";
    ASSERT_TRUE(Shown(retryAd));
    // The button is visible but cannot be pressed until a video is ready; the frame after the flag
    // is set lets it take up the change.
    EXPECT_FALSE(game->result.resultRetryAdButton->IsInteractable()) << "offered without a video to show";
    video->adReady = true;
    Frames(1);
    EXPECT_EQ(TapAt(retryAd), retryAd);
    Frames(5);
    EXPECT_EQ(GameController::Instance(), game) << "the stage restarted before the video was watched";
    // Stands for the end of a watched video. Up to this call the tap alone must not have restarted
    // anything.
    video->OnAdRewarded({});
    // A restart may show as a new controller or as the same one with its end flag cleared, so
    // either ends the wait.
    Until([&] { return GameController::Instance() != game || !game->gameEnd; }, 300);
    // Between two scenes there may be no controller at all, hence the test for null before its
    // flag is read.
    Until([&] { return GameController::Instance() && GameController::Instance()->gameStarted; }, 300);
    // A retry earned by the video costs no life, so the three set at the start are all still
    // there.
    EXPECT_EQ(SaveData::GetLife(), 3);
}

}  // namespace
