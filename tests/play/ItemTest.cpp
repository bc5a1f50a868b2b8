/*
 * Plays small hand-made stages and checks what the items, the paid continues and the start gift
 * cost, do and give back. A test first writes stocks and diamonds to the save data, then opens a
 * stage, then acts through the same dialogs and panels a player uses, and steps frames until the
 * effect shows. Sounds, timers and saved amounts serve as the evidence. Frame counts stand for
 * game time at thirty frames a second, so the limits given to Until are time limits too.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "play/DiamondExchangeManager.h"
#include "play/FailedConfirmPanel.h"
#include "play/PlaySeams.h"
#include "play/StartVideoReward.h"
#include "progress/DiamondConfirm.h"
#include "save/SaveData.h"
#include "uikit/DialogOpenClose.h"

namespace {

using gamescene::LooseTiles;
using gamescene::StageText;
using gamescene::TileSpec;
using Kind = DiamondExchangeManager::ExchangeType;

// Two stacks of two tiles: only the two top tiles are free.
const std::vector<TileSpec> TwoStacks = {{0, 2, 2}, {1, 2, 2}, {0, 2, 8}, {1, 2, 8}};

// Shared set-up and shortcuts for the item tests. Checkmate and OpenHopeless build the two kinds
// of dead end: one that a new deal can solve and one that it cannot.
class ItemTest : public gamescene::GameSceneTest {
  protected:
    // The start gift is switched off here because its offer would hold the stage before play; the
    // tests about the gift switch it on again themselves.
    void SetUp() override {
        GameSceneTest::SetUp();
        PlaySeams::Reset();
        SaveData::SetStartVideoGiftUse(0);
    }
    void TearDown() override {
        PlaySeams::Reset();
        GameSceneTest::TearDown();
    }

    static void SetStocks(int shuffle, int hint, int stop) {
        SaveData::SetItemShuffle(shuffle);
        SaveData::SetItemHint(hint);
        SaveData::SetItemStop(stop);
    }
    // Answers the diamond dialog with OK when it is showing.
    static void ConfirmDiamonds() {
        // Does nothing when the dialog is missing or hidden, so callers can use it even where too
        // few diamonds mean there is nothing to confirm.
        DiamondConfirm* confirm = DiamondConfirm::Instance();
        if (confirm && confirm->dialog && confirm->dialog->object()->activeSelf()) confirm->ClickOK();
    }
    // Uses an item through its dialog, from the stock when there is one, else for diamonds.
    static void UseThroughDialog(GameController* game, Kind kind) {
        // The stock is read only after Open has been told the kind, since that decides which of
        // the two ways is taken.
        DiamondExchangeManager* dialog = game->items.diamondExchangeManager;
        dialog->Open(kind);
        if (dialog->stock) {
            dialog->StockExchange();
        } else {
            dialog->DiamondExchange();
            ConfirmDiamonds();
        }
    }
    // Gives the two stacks faces that leave no free pair: each top tile matches the other's bottom.
    void Checkmate(GameController* game) {
        game->PieceAt(1, 2, 2)->HaiNameSet(HaiName::M1, "M1");
        game->PieceAt(0, 2, 8)->HaiNameSet(HaiName::M1, "M1");
        game->PieceAt(1, 2, 8)->HaiNameSet(HaiName::M2, "M2");
        game->PieceAt(0, 2, 2)->HaiNameSet(HaiName::M2, "M2");
        // The faces were changed by hand, so the check for free pairs has to be run again before
        // the stage can notice the dead end.
        game->UsePieceCheck();
    }
    // A stack of two tiles with different faces is all that is left: no deal can ever clear it.
    GameController* OpenHopeless() {
        // The first number of a tile is its level: the stack stands at 2, 2 and the other two
        // tiles lie alone. Erasing those two leaves one tile covering the other, so at most one is
        // ever free, however the faces are dealt.
        std::vector<TileSpec> tiles = {{0, 2, 2}, {1, 2, 2}, {0, 2, 8}, {0, 2, 12}};
        GameController* game = OpenStarted(StageText(tiles, "300_200_100"));
        for (Piece* piece : {game->PieceAt(0, 2, 8), game->PieceAt(0, 2, 12)}) piece->Erase(false, true);
        game->UsePieceCheck();
        return game;
    }
};

TEST_F(ItemTest, ItemButtonsAreShownFromTheirStageOrOnceThatStageHasAStar) {
    struct Case {
        int stage;
        int starredStage;  // 0: none
        bool shuffle, hint, stop;
    };
    // Shuffle belongs to stage 4, hint to stage 6 and stop to stage 8. Stage 6 without stars shows
    // the hint but not the shuffle, so reaching a later stage does not bring the earlier buttons
    // along. Stage 3 shows the shuffle once stage 4 has a star.
    const Case cases[] = {{3, 0, false, false, false}, {4, 0, true, false, false},
                          {3, 4, true, false, false},  {6, 0, false, true, false},
                          {8, 0, false, false, true},  {7, 8, false, false, true}};
    const std::string stage = StageText(LooseTiles("AAAA"), "100_50_20");
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        // A new store drops the stars of the row before, but also the gift setting from SetUp,
        // which is why that is written again.
        eng::Prefs::SetCurrent(std::make_shared<eng::MemoryPrefs>());
        SaveData::SetStartVideoGiftUse(0);
        if (c.starredStage) SaveData::SetStar(c.starredStage, 1);
        GameController* game = Open(std::vector<std::string>(8, stage), c.stage);
        Frames(1);
        EXPECT_EQ(game->items.shuffleItemObject->activeSelf(), c.shuffle);
        EXPECT_EQ(game->items.hintItemObject->activeSelf(), c.hint);
        EXPECT_EQ(game->items.stopItemObject->activeSelf(), c.stop);
    }
}

TEST_F(ItemTest, TheStopButtonIsNeverUsableWithoutATimeLimit) {
    GameController* game = OpenStarted(StageText(LooseTiles("AAAAAAAA")));
    // The second round repeats the check after a hint has run out, when the other buttons have
    // been switched off and on again; the stop button must not come back with them.
    for (int i = 0; i < 2; ++i) {
        Frames(5);
        EXPECT_FALSE(game->items.stopItemButton->IsInteractable());
        // The first button serves as the comparison: it is usable, so the stop button is not off
        // merely because all items are.
        EXPECT_TRUE(game->items.itemButtonList[0]->IsInteractable());
        game->UseItemHint();
        // The timer is still zero while the hint waits to take effect, so its rise has to be seen
        // first; waiting for zero straight away could succeed before the hint began.
        Until([&] { return game->items.hintTimer > 0.0f; }, 100);
        Until(
            [&] { return game->items.hintTimer <= 0.0f && game->items.itemButtonList[0]->IsInteractable(); },
            500);
    }
}

TEST_F(ItemTest, EachItemComesFromTheStockOrForDiamonds) {
    struct Case {
        Kind kind;
        bool fromStock;
        std::function<bool(GameController*)> tookEffect;
    };
    const Case cases[] = {
        {Kind::ItemShuffle, true, [](GameController* g) { return g->shuffleShow.shuffleEffectVoltage == 2; }},
        {Kind::ItemShuffle, false,
         [](GameController* g) { return g->shuffleShow.shuffleEffectVoltage == 2; }},
        {Kind::ItemHint, true,
         [](GameController* g) { return g->items.hintTimer > 0 && GameController::CheatSameFlg; }},
        {Kind::ItemHint, false,
         [](GameController* g) { return g->items.hintTimer > 0 && GameController::CheatSameFlg; }},
        {Kind::ItemStop, true, [](GameController* g) { return g->items.stopTimer > 0; }},
        {Kind::ItemStop, false, [](GameController* g) { return g->items.stopTimer > 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) +
                     (c.fromStock ? " from stock" : " for diamonds"));
        // This flag is static and a hint row ends while its hint is still running, so without the
        // reset it would carry over into the next row.
        GameController::CheatSameFlg = false;
        SetStocks(c.fromStock ? 2 : 0, c.fromStock ? 2 : 0, c.fromStock ? 2 : 0);
        // An item costs 5 diamonds: 7 become 2 when the stock is empty and stay 7 when it is used.
        // The stock goes from 2 to 1, or stays at 0.
        SaveData::SetDiamond(7);
        GameController* game = OpenStarted(StageText(LooseTiles("AAAAAAAA"), "300_200_100"));
        // Cleared after the stage has opened, so the single SE_start counted below is one played
        // after the item was used.
        GameSound::ClearRecord();
        UseThroughDialog(game, c.kind);
        EXPECT_EQ(DiamondExchangeManager::Stock(c.kind), c.fromStock ? 1 : 0);
        EXPECT_EQ(SaveData::Diamond(), c.fromStock ? 7 : 2);
        Until([&] { return c.tookEffect(game) && !game->isEffect && game->gameStarted; }, 300);
        EXPECT_EQ(GameSound::Count("SE_start"), 1);
    }
}

TEST_F(ItemTest, TooFewDiamondsUseNothing) {
    SetStocks(0, 0, 0);
    // One diamond short of the price of 5.
    SaveData::SetDiamond(4);
    GameController* game = OpenStarted(StageText(LooseTiles("AAAAAAAA"), "300_200_100"));
    for (Kind kind : {Kind::ItemShuffle, Kind::ItemHint, Kind::ItemStop}) UseThroughDialog(game, kind);
    // Four seconds, longer than the 2.5 s a hint waits, so an effect that came late would still be
    // caught.
    Frames(120);
    EXPECT_EQ(SaveData::Diamond(), 4);
    EXPECT_EQ(game->items.useItemCount1 + game->items.useItemCount2 + game->items.useItemCount3, 0);
    EXPECT_EQ(game->items.hintTimer, 0.0f);
    EXPECT_EQ(game->items.stopTimer, 0.0f);
}

TEST_F(ItemTest, TheHintWaitsThenMarksPairsForTenSecondsWithButtonsOff) {
    GameController* game = OpenStarted(StageText(LooseTiles("AAAAAAAA"), "300_200_100"));
    game->UseItemHint();
    EXPECT_EQ(game->items.useItemCount2, 1);
    Frames(60);  // two seconds of the 2.5 s wait: no second item until this one has taken effect
    EXPECT_FALSE(game->items.itemButtonList[0]->IsInteractable());
    EXPECT_FALSE(GameController::CheatSameFlg);
    // The 60 frames above plus at most 30 here make three seconds, which leaves half a second of
    // slack over the wait.
    Until([&] { return game->items.hintTimer > 0.0f; }, 30);
    EXPECT_EQ(GameSound::Count("SE_itemhint2"), 1);
    Frames(2);
    EXPECT_FALSE(game->items.itemButtonList[0]->IsInteractable());
    // Adds one for each marked tile. All eight tiles lie loose, so all eight are expected to be
    // marked.
    int marked = 0;
    for (Piece* piece : game->board.pieces) marked += piece->sameFlg();
    EXPECT_EQ(marked, 8);
    EXPECT_EQ(game->items.itemGaugeImage->sprite, game->items.itemGaugeSprite1);
    // From ten seconds down to 2.9 takes about 213 frames, well inside the limit of 400. By then
    // the gauge and its frame must have changed to their second sprites.
    Until([&] { return game->items.hintTimer < 2.9f; }, 400);
    EXPECT_EQ(game->items.itemGaugeImage->sprite, game->items.itemGaugeSprite2);
    EXPECT_EQ(game->items.itemFrameImage->sprite, game->items.itemFrameSprite2);
    Until([&] { return game->items.hintTimer <= 0.0f; }, 100);
    Frames(2);
    EXPECT_FALSE(GameController::CheatSameFlg);
    EXPECT_TRUE(game->items.itemButtonList[0]->IsInteractable());
    for (Piece* piece : game->board.pieces) EXPECT_FALSE(piece->sameFlg());
}

TEST_F(ItemTest, TheStopHoldsTheRemainingTimeForTenSeconds) {
    GameController* game = OpenStarted(StageText(LooseTiles("AAAAAAAA"), "300_200_100"));
    game->UseItemStop();
    Until([&] { return game->items.stopTimer > 0.0f; }, 100);
    const float held = game->time();
    const float played = game->timer.clock.clearTime;
    // Nine seconds, still inside the hold: the remaining time must not move at all, while the
    // played time goes on by about nine seconds.
    Frames(270);
    EXPECT_EQ(game->time(), held);
    EXPECT_GT(game->timer.clock.clearTime, played + 8.9f);
    EXPECT_EQ(GameSound::Count("SE_itempause"), 1);
    // Brings the total to 310 frames, about 10.3 seconds, so the hold is over and the remaining
    // time falls again.
    Frames(40);
    EXPECT_LT(game->time(), held);
}

TEST_F(ItemTest, AContinueShuffleRedealsWhenNoFreePairIsLeft) {
    // Exactly the price of this continue, so the balance must end at 0.
    SaveData::SetDiamond(8);
    GameController* game = OpenStarted(StageText(TwoStacks, "300_200_100"));
    Checkmate(game);
    ASSERT_TRUE(game->checkmateChecking);
    ASSERT_TRUE(game->items.failedConfirmPanel->checkmateDialog->activeSelf());
    game->items.failedConfirmPanel->UseContinueShuffle();
    ConfirmDiamonds();
    EXPECT_FALSE(game->items.failedConfirmPanel->isOpen());
    EXPECT_EQ(SaveData::Diamond(), 0);
    EXPECT_EQ(game->items.useContinue1, 1);
    // Waits for the end of the whole effect and not just for the new faces, because the checks
    // below are about what the effect leaves behind.
    Until([&] { return game->shuffleShow.shuffleEffectVoltage == 2 && !game->isEffect && game->gameStarted; },
          600);
    EXPECT_TRUE(game->shuffleShow.shuffleDummyPieceList.empty());
    EXPECT_FALSE(game->checkmateChecking);
    EXPECT_FALSE(game->gameEnd);
    EXPECT_FALSE(game->shuffleShow.shuffleEffectGuard->activeSelf());
    // Only the two top tiles are free, so a playable deal must give them the same face.
    EXPECT_EQ(game->PieceAt(1, 2, 2)->haiName(), game->PieceAt(1, 2, 8)->haiName());
    EXPECT_EQ(game->board.pieceOriginal->parent()->transform().localPosition(), glm::vec3(0.0f));
}

TEST_F(ItemTest, AFailedShuffleGivesBackWhatItCost) {
    struct Case {
        std::string name;
        std::function<void(GameController*)> use;
        int stockAfter;
        int diamondsAfter;
    };
    // What each row pays and gets back: the first takes the stock from 1 to 0 and back to 1; the
    // second takes diamonds from 10 to 5 and back to 10; the continue takes them from 10 to 2 and
    // back, leaving the stock of 1 alone.
    const Case cases[] = {
        {"from stock", [](GameController* g) { UseThroughDialog(g, Kind::ItemShuffle); }, 1, 10},
        {"item for diamonds",
         [](GameController* g) {
             // Emptied before the dialog opens, so that the dialog takes the diamond way.
             SaveData::SetItemShuffle(0);
             UseThroughDialog(g, Kind::ItemShuffle);
         },
         0, 10},
        {"continue",
         [](GameController* g) {
             g->items.failedConfirmPanel->UseContinueShuffle();
             ConfirmDiamonds();
         },
         1, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveData::SetItemShuffle(1);
        SaveData::SetDiamond(10);
        GameController* game = OpenHopeless();
        ASSERT_TRUE(game->checkmateChecking);
        c.use(game);
        Until([&] { return game->items.itemShuffleFailedDialog->activeSelf(); }, 1500);
        // The failure dialog can be up while the effect is still finishing; it is closed only once
        // the guard is gone and the game counts as started again.
        Until([&] { return game->gameStarted && !game->shuffleShow.shuffleEffectGuard->activeSelf(); }, 300);
        game->items.ShuffleFailedDialogClose();
        EXPECT_FALSE(game->items.itemShuffleFailedDialog->activeSelf());
        EXPECT_FALSE(game->items.failedConfirmPanel->isOpen());
        EXPECT_EQ(SaveData::ItemShuffle(), c.stockAfter);
        EXPECT_EQ(SaveData::Diamond(), c.diamondsAfter);
        // Getting the price back does not save the stage: it ends with the failure that led to the
        // shuffle.
        EXPECT_TRUE(game->gameEnd);
        EXPECT_EQ(game->result.resultName, "checkmate");
    }
}

TEST_F(ItemTest, AFailedShuffleRefundStopsAtTheStockCap) {
    SaveData::SetItemShuffle(1);
    GameController* game = OpenHopeless();
    ASSERT_TRUE(game->checkmateChecking);
    UseThroughDialog(game, Kind::ItemShuffle);
    Until([&] { return game->items.itemShuffleFailedDialog->activeSelf(); }, 1500);
    // A present filled the stock while the failed shuffle was showing.
    SaveData::SetItemShuffle(SaveData::AmountCap);
    // The used item would come back on top of a full stock and make AmountCap + 1; the stock must
    // stay at the cap instead.
    game->items.ShuffleFailedDialogClose();
    EXPECT_EQ(SaveData::ItemShuffle(), SaveData::AmountCap);
}

TEST_F(ItemTest, TimeContinuesAddSecondsForDiamonds) {
    struct Case {
        int id;
        int diamonds;
        float added;
        int diamondsAfter;
    };
    // Continue 1 costs 5 and adds 10 seconds; continue 2 costs 10 and adds 30, so 12 diamonds
    // leave 2 and 9 are too few. There is no continue 3: that id must change nothing, even with 20
    // diamonds.
    const Case cases[] = {{1, 5, 10, 0}, {2, 12, 30, 2}, {2, 9, 0, 9}, {3, 20, 0, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE("continue " + std::to_string(c.id) + " with " + std::to_string(c.diamonds));
        SaveData::SetDiamond(c.diamonds);
        // The short limit of three seconds lets the time run out by itself within the 200 frames
        // allowed below.
        GameController* game = OpenStarted(StageText(LooseTiles("AAAAAAAA"), "3_30_20"));
        GameSound::ClearRecord();
        FailedConfirmPanel* panel = game->items.failedConfirmPanel;
        Until([&] { return panel->timeOutDialog->activeSelf(); }, 200);
        EXPECT_EQ(panel->timeOutTime2Text->text, "30秒");
        EXPECT_EQ(panel->timeOutPrice1Text->text, "x5");
        const float before = game->time();
        panel->UseContinueTime(c.id);
        ConfirmDiamonds();
        // No frame is stepped between the two readings, so the difference is the added time alone.
        EXPECT_NEAR(game->time() - before, c.added, 1e-4f);
        EXPECT_EQ(SaveData::Diamond(), c.diamondsAfter);
        EXPECT_EQ(panel->timeOutDialog->activeSelf(), c.added == 0);
        // A refused continue leaves the dialog open and has nothing more to check.
        if (c.added == 0) continue;
        EXPECT_TRUE(game->timer.clock.starHeld[0]);
        // Ten added seconds stay below the 20 at the end of the stage's time text, thirty pass it;
        // only then is this star held again.
        EXPECT_EQ(game->timer.clock.starHeld[1], c.added >= 20);
        EXPECT_EQ(GameSound::Count("SE_continue"), 1);
        // Just one counter may move: useContinue2 for id 1, useContinue3 for id 2.
        EXPECT_EQ(game->items.useContinue2 + game->items.useContinue3, 1);
        EXPECT_EQ(game->items.useContinue3, c.id == 2 ? 1 : 0);
        // One second of play; at least 0.9 of it must have gone from the clock.
        Frames(30);
        EXPECT_LT(game->time(), before + c.added - 0.9f);  // the clock runs again
        EXPECT_FALSE(game->gameEnd);
    }
}

TEST_F(ItemTest, GivingUpEndsTheStageWithTheFailureThatWasShown) {
    GameController* game = OpenStarted(StageText(TwoStacks, "300_200_100"));
    Checkmate(game);
    // Giving up goes through the confirmation, and the result must still name the dead end that
    // opened the panel.
    game->items.failedConfirmPanel->OpenConfirm();
    game->items.failedConfirmPanel->ClickGiveUp();
    EXPECT_FALSE(game->items.failedConfirmPanel->isOpen());
    EXPECT_TRUE(game->gameEnd);
    EXPECT_EQ(game->result.resultName, "checkmate");
}

TEST_F(ItemTest, TheStartGiftIsOfferedToAPlayerWithoutItemsEverySoManyStarts) {
    struct Case {
        std::string name;
        int use, count, max, stock;
        bool offered;
        int countAfter;
    };
    // The start is counted first: 9 becomes 10, reaches the maximum, and the offer sets it back to
    // 0. With an item in stock the count also reaches 10 but stays there, as nothing was offered.
    // Switched off, it is not counted at all.
    const Case cases[] = {{"due", 1, 9, 10, 0, true, 0},
                          {"not yet due", 1, 3, 10, 0, false, 4},
                          {"an item in stock", 1, 9, 10, 1, false, 10},
                          {"switched off", 0, 9, 10, 0, false, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveData::SetStartVideoGiftUse(c.use);
        SaveData::SetStartVideoGiftCount(c.count);
        SaveData::SetStartVideoGiftCountMax(c.max);
        SetStocks(0, c.stock, 0);
        GameSound::ClearRecord();
        GameController* game = OpenStarted(StageText(LooseTiles("AAAA"), "300_200_100"));
        Frames(2);
        EXPECT_EQ(game->items.startVideoReward->videoWindow->activeSelf(), c.offered);
        // The wall stands as long as the offer does, and SE_start is not played until the offer is
        // answered.
        EXPECT_EQ(game->board.resultWall->activeSelf(), c.offered);
        EXPECT_EQ(GameSound::Count("SE_start"), c.offered ? 0 : 1);
        EXPECT_EQ(SaveData::StartVideoGiftCount(), c.countAfter);
    }
}

TEST_F(ItemTest, TheStartGiftGivesTheItemOnlyForAWatchedVideo) {
    for (bool watched : {false, true}) {
        SCOPED_TRACE(watched ? "watched" : "not watched");
        SaveData::SetStartVideoGiftUse(1);
        SaveData::SetStartVideoGiftCount(9);
        SetStocks(0, 0, 0);
        GameSound::ClearRecord();
        GameController* game = OpenStarted(StageText(LooseTiles("AAAA"), "300_200_100"));
        StartVideoReward* gift = game->items.startVideoReward;
        ASSERT_TRUE(gift->videoWindow->activeSelf());
        const float held = game->time();
        Frames(10);
        EXPECT_EQ(game->time(), held);  // the stage waits for the answer
        gift->VideoButton();
        if (watched) gift->GetItem();  // what the video's reward runs once it was watched
        Frames(2);
        // The three stocks are added up because the test leaves open which item the gift turns out
        // to be.
        const int stock = SaveData::ItemShuffle() + SaveData::ItemHint() + SaveData::ItemStop();
        EXPECT_EQ(stock, watched ? 1 : 0);
        EXPECT_EQ(gift->videoWindow->activeSelf(), !watched);
        // Without the reward the window stays open, so it has to be cancelled before the stage can
        // start; after the reward it has closed by itself. Either way the start sound comes
        // exactly once.
        if (!watched) gift->Cancel();
        EXPECT_FALSE(game->board.resultWall->activeSelf());
        EXPECT_EQ(GameSound::Count("SE_start"), 1);
        // Clears the seams between the two rounds, so that the second does not begin with what the
        // first one's video button left there.
        PlaySeams::Reset();
    }
}

}  // namespace
