#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "play/DiamondExchangeManager.h"
#include "play/DustGimmick.h"
#include "play/FailedConfirmPanel.h"
#include "play/PauseDialog.h"
#include "play/PlaySeams.h"
#include "play/RewindOffer.h"
#include "play/WinnabilityGuard.h"
#include "progress/DiamondConfirm.h"
#include "save/SaveData.h"
#include "uikit/DialogOpenClose.h"

namespace {

using gamescene::LooseTiles;
using gamescene::StageText;
using gamescene::TileSpec;

constexpr float Frame = 1.0f / 30;
const std::string UndoButton = "Canvas/UndoItem/UndoButton";
const std::string Rewind = "Canvas/RewindDialog/Frame/";
const std::string RewindByStock = Rewind + "StockUsePattern/UseStockButton";
const std::string RewindByDiamonds = Rewind + "DiamondUsePattern/UseDiamondButton";
const std::string KeepPlayingByStock = Rewind + "StockUsePattern/KeepPlayingButton";
const std::string KeepPlayingByDiamonds = Rewind + "DiamondUsePattern/KeepPlayingButton";
const std::string RewindFree = Rewind + "FreeUsePattern/UseFreeButton";
const std::string KeepPlayingFree = Rewind + "FreeUsePattern/KeepPlayingButton";
const std::string ConfirmOk = "Canvas/DiamondConfirm/Dialog/Frame/OK";

// The undo and the rewind played the way a player meets them: tiles tapped through the board camera,
// buttons tapped at their middle on screen, so whatever covers them takes the tap instead.
class PairUndoTest : public gamescene::GameSceneTest {
  protected:
    std::vector<PlaySeams::StageReport> reports;

    void SetUp() override {
        GameSceneTest::SetUp();
        eng::EventSystem::Install(engine);
        PlaySeams::Reset();
        PlaySeams::Current().insertStage = [this](const PlaySeams::StageReport& r) { reports.push_back(r); };
        engine.scenes().Register("StageSelect", 3, [] { eng::Object::Create("StageSelectPlaceholder"); });
        SaveData::SetStartVideoGiftUse(0);
    }
    void TearDown() override {
        PlaySeams::Reset();
        eng::EventSystem::Uninstall();
        GameSceneTest::TearDown();
    }

    // Taps the middle of the element as it shows on screen; returns what took the tap.
    std::string TapAt(const std::string& path) {
        eng::Object* element = eng::Object::FindObject(path);
        if (!element || !element->activeInHierarchy()) return "";
        auto corners = element->GetComponent<eng::RectTransform>()->WorldCorners();
        const glm::vec2 centre = (corners[0] + corners[2]) * 0.5f;
        const eng::UiHit hit = eng::EventSystem::Raycast(centre);
        const std::string took = hit ? hit.graphic->object()->Path() : "";
        eng::Input::FeedPointerDown(centre);
        Frames(1);
        eng::Input::FeedPointerUp(centre);
        Frames(1);
        return took;
    }
    static bool Shown(const std::string& path) {
        eng::Object* element = eng::Object::FindObject(path);
        return element && element->activeInHierarchy();
    }
    void LetDialogsSettle() { Frames(15); }
    void ErasePair(GameController* game, Piece* a, Piece* b) {
        Tap(game, a);
        Tap(game, b);
        ASSERT_FALSE(a->acticveFlg()) << "the pair was not erased";
    }
    static bool UndoPressable(GameController* game) { return game->undo.undoButton->IsInteractable(); }

    // Four tiles of one face, two of them stacked, and four of another face, loose: erasing the two
    // loose tiles of the first face leaves the stacked pair locked on itself, while the other face
    // still has free pairs.
    GameController* OpenLockable() {
        const std::vector<TileSpec> tiles = {{0, 2, 2}, {1, 2, 2}, {0, 2, 8},  {0, 2, 14},
                                             {0, 8, 2}, {0, 8, 8}, {0, 8, 14}, {0, 14, 2}};
        GameController* game = OpenStarted(StageText(tiles, "300_200_100"));
        for (Piece* piece : game->board.pieces)
            piece->HaiNameSet(piece->pZ == 2 ? HaiName::M1 : HaiName::M2, piece->pZ == 2 ? "M1" : "M2");
        game->UsePieceCheck();
        // The faces changed behind the deal's back: the guard looks at the position afresh.
        game->guard.Dealt();
        Frames(1);
        return game;
    }
    // The wrong move on the lockable board.
    void EraseTheLosingPair(GameController* game) {
        ErasePair(game, game->PieceAt(0, 2, 8), game->PieceAt(0, 2, 14));
        Frames(1);
    }
    static bool BoardAsDealt(GameController* game) {
        for (Piece* piece : game->board.pieces)
            if (!piece->acticveFlg()) return false;
        return true;
    }
};

TEST_F(PairUndoTest, TheUndoButtonTakesBackOnlyTheLastPairWithinTenSecondsOfPlay) {
    GameController* game = OpenStarted(StageText(LooseTiles("AAAAAAAA"), "300_200_100"));
    Frames(1);
    EXPECT_FALSE(UndoPressable(game)) << "nothing to take back before the first erase";
    auto [a, b] = FreePair(game);
    ErasePair(game, a, b);
    auto [c, d] = FreePair(game);
    ErasePair(game, c, d);
    Frames(1);
    ASSERT_TRUE(UndoPressable(game));
    EXPECT_EQ(game->selection.eraseCount, 2);
    EXPECT_EQ(game->selection.deleteBlock, 4);

    EXPECT_EQ(TapAt(UndoButton), UndoButton);
    EXPECT_TRUE(c->acticveFlg() && d->acticveFlg()) << "the last pair is not back";
    EXPECT_TRUE(c->object()->activeSelf() && d->object()->activeSelf());
    EXPECT_TRUE(c->useFlg() && d->useFlg());
    EXPECT_FALSE(a->acticveFlg()) << "the pair before the last came back too";
    EXPECT_EQ(game->selection.eraseCount, 1);
    EXPECT_EQ(game->selection.deleteBlock, 2);
    EXPECT_EQ(game->RemainingCount(), 6);
    // A second undo in a row is not offered.
    EXPECT_FALSE(UndoPressable(game));
    TapAt(UndoButton);
    EXPECT_FALSE(a->acticveFlg());

    // The pair taken back can be erased again; its undo's window runs with play only.
    ErasePair(game, c, d);
    Frames(1);
    ASSERT_TRUE(UndoPressable(game));
    eng::Input::FeedBackKey();
    Frames(1);
    ASSERT_TRUE(game->pauseDialog->object()->activeSelf());
    Frames(450);
    EXPECT_FALSE(UndoPressable(game)) << "the undo is pressable under the pause";
    TapAt("Canvas/PauseDialog/Frame/ResumeButton");
    LetDialogsSettle();
    EXPECT_TRUE(UndoPressable(game)) << "the window ran while the game was paused";
    Frames(static_cast<int>(EraseHistory::UndoWindow * 30));
    EXPECT_FALSE(UndoPressable(game)) << "still offered after ten seconds of play";
    TapAt(UndoButton);
    EXPECT_FALSE(c->acticveFlg());
    EXPECT_EQ(game->RemainingCount(), 4);
}

TEST_F(PairUndoTest, AStageClearedAfterAnUndoReportsOnlyWhatIsOnTheBoard) {
    GameController* game = OpenStarted(StageText(LooseTiles("AAAAAAAA"), "300_200_100"));
    auto [a, b] = FreePair(game);
    ErasePair(game, a, b);
    Frames(1);
    TapAt(UndoButton);
    ASSERT_EQ(game->RemainingCount(), 8);
    for (auto pair = FreePair(game); pair.first; pair = FreePair(game))
        ErasePair(game, pair.first, pair.second);
    Until([&] { return !reports.empty(); }, 600);
    const PlaySeams::StageReport& report = reports.back();
    EXPECT_EQ(report.result, 0);
    EXPECT_EQ(report.deleteBlock, 8) << "the pair taken back counted twice";
    EXPECT_EQ(report.useItem, (std::array<int, 3>{0, 0, 0})) << "the undo counted as an item";
    EXPECT_EQ(report.useContinue, (std::array<int, 3>{0, 0, 0}));
}

TEST_F(PairUndoTest, ATimePairTakenBackReturnsItsPenaltyButNotTheSecondsPlayed) {
    GameController* game = OpenStarted(StageText(LooseTiles("BBBBAAAA"), "100_40_20"));
    Frames(1);
    // Just above the three-star mark, so the penalty takes the third star.
    game->timer.clock.time = 41.5f;
    auto [a, b] = FreePair(game, HaiName::G1);
    ASSERT_NE(a, nullptr);
    ErasePair(game, a, b);
    const float afterPenalty = game->time();
    // The four frames of the two taps ran too.
    EXPECT_NEAR(41.5f - afterPenalty, 3.0f + 4 * Frame, 1e-3f);
    Frames(30);
    EXPECT_FALSE(game->timer.clock.starHeld[2]);

    TapAt(UndoButton);
    ASSERT_TRUE(a->acticveFlg() && b->acticveFlg());
    // The penalty comes back, the second played since does not.
    EXPECT_NEAR(game->time(), afterPenalty - 32 * Frame + 3.0f, 1e-3f);
    EXPECT_TRUE(game->timer.clock.starHeld[2]) << "the third star stays lost with its seconds back";
    EXPECT_EQ(game->selection.eraseCount, 0);
    // The time tiles show the cost of the next erase again, and the same pair costs the same again.
    for (Piece* p : game->board.pieces)
        if (p->acticveFlg() && p->haiName() == HaiName::G1) EXPECT_EQ(p->ShownTexture(), "G1_penalty");
    const float before = game->time();
    ErasePair(game, a, b);
    EXPECT_NEAR(before - game->time(), 3.0f + 4 * Frame, 1e-3f);

    // A time pair erased for free comes back free, and the tiles show the free state again.
    auto [c, d] = FreePair(game, HaiName::G1);
    ASSERT_NE(c, nullptr);
    ErasePair(game, c, d);
    Frames(1);
    const float beforeUndo = game->time();
    TapAt(UndoButton);
    EXPECT_NEAR(game->time(), beforeUndo - 2 * Frame, 1e-3f);
    for (Piece* p : game->board.pieces)
        if (p->acticveFlg() && p->haiName() == HaiName::G1) EXPECT_EQ(p->ShownTexture(), "G1");
}

TEST_F(PairUndoTest, ADustPairTakenBackLeavesTheDustAlreadyBlown) {
    GameController* game = OpenStarted(StageText(LooseTiles("CCCCAAAA")));
    auto [a, b] = FreePair(game, HaiName::G2);
    ASSERT_NE(a, nullptr);
    ErasePair(game, a, b);
    Frames(1);
    TapAt(UndoButton);
    ASSERT_TRUE(a->acticveFlg() && b->acticveFlg());
    DustGimmick* dust = game->selection.dustGimmick;
    Frames(50);
    EXPECT_EQ(dust->VisibleDustCount(), 1) << "the dust of the erase went with the undo";
    Frames(150);
    EXPECT_EQ(dust->VisibleDustCount(), 0);
    // Erased again, the pair blows its dust again.
    GameSound::ClearRecord();
    ErasePair(game, a, b);
    EXPECT_EQ(GameSound::Count("SE_gimmickdust"), 1);
}

// The offer is free while the undo alone could take the losing pair back. It is priced when the last
// winnable position is further back than the undo reaches: here the solver could not settle the
// position after the losing pair in time, and the next erase is the one found lost.
TEST_F(PairUndoTest, AnEraseThatLosesTheBoardBringsTheRewindOfferOncePerStage) {
    struct Case {
        const char* how;
        bool undoReaches;
        int stock;
        int diamonds;
        std::vector<std::string> presses;
        bool rewound;
        int stockAfter;
        int diamondsAfter;
    };
    const int price = DiamondExchangeManager::Price[0];
    const Case cases[] = {
        {"free while the undo reaches", true, 2, 20, {RewindFree}, true, 2, 20},
        {"free, declined", true, 0, 20, {KeepPlayingFree}, false, 0, 20},
        {"from the shuffle stock", false, 2, 20, {RewindByStock}, true, 1, 20},
        {"for diamonds", false, 0, 20, {RewindByDiamonds, ConfirmOk}, true, 0, 20 - price},
        {"declined", false, 1, 20, {KeepPlayingByStock}, false, 1, 20},
        {"declined when it costs diamonds", false, 0, 20, {KeepPlayingByDiamonds}, false, 0, 20},
    };
    for (const Case& c : cases) {
        SaveData::SetItemShuffle(c.stock);
        SaveData::SetDiamond(c.diamonds);
        GameController* game = OpenLockable();
        EXPECT_EQ(game->guard.Verdict(), "winnable") << c.how;
        if (c.undoReaches) {
            EraseTheLosingPair(game);
        } else {
            int calls = 0;
            game->guard.solve = [&calls](const BoardModel& board) {
                if (calls++ > 0) return WinnabilityGuard::SolveCapped(board);
                SolverResult capped;
                capped.reason = "time cap";
                return capped;
            };
            EraseTheLosingPair(game);
            EXPECT_FALSE(Shown(Rewind)) << c.how << ": offered on a capped answer";
            auto [a, b] = FreePair(game);
            ASSERT_NE(a, nullptr) << c.how;
            ErasePair(game, a, b);
            Frames(1);
        }
        EXPECT_EQ(game->guard.Verdict(), "unwinnable") << c.how;
        ASSERT_TRUE(game->guard.offer->dialog->object()->activeSelf()) << c.how << ": no offer";
        LetDialogsSettle();
        const float held = game->time();
        Frames(30);
        EXPECT_EQ(game->time(), held) << c.how << ": the clock ran under the offer";
        for (const std::string& press : c.presses) {
            EXPECT_EQ(TapAt(press), press) << c.how;
            LetDialogsSettle();
        }
        EXPECT_FALSE(Shown(Rewind)) << c.how << ": the offer stayed open";
        EXPECT_EQ(BoardAsDealt(game), c.rewound) << c.how;
        EXPECT_EQ(SaveData::ItemShuffle(), c.stockAfter) << c.how;
        EXPECT_EQ(SaveData::Diamond(), c.diamondsAfter) << c.how;
        EXPECT_EQ(game->guard.Verdict(), c.rewound ? "winnable" : "unwinnable") << c.how;
        EXPECT_FALSE(game->gameEnd) << c.how;
        // Play goes on either way.
        const float before = game->time();
        Frames(3);
        EXPECT_LT(game->time(), before) << c.how;
        // The same mistake again brings no second offer in this stage.
        if (c.rewound) {
            const int looks = game->guard.looks;
            EraseTheLosingPair(game);
            Frames(2);
            EXPECT_FALSE(Shown(Rewind)) << c.how << ": a second offer";
            EXPECT_EQ(game->guard.looks, looks) << c.how << ": the solver still looks after the offer";
        } else {
            // Declined, the free undo is still there for the rest of its window.
            EXPECT_TRUE(UndoPressable(game)) << c.how;
        }
    }
}

TEST_F(PairUndoTest, NoOfferWhenSwitchedOffOrWhenTheAnswerWasCutShort) {
    SaveData::SetItemShuffle(1);
    SaveData::SetWinGuard(0);
    GameController* game = OpenLockable();
    EraseTheLosingPair(game);
    Frames(5);
    EXPECT_FALSE(Shown(Rewind)) << "offered with the switch off";
    EXPECT_EQ(game->guard.looks, 0) << "the solver ran with the switch off";

    // The solver's answer after its node cap is "not known": never an offer.
    SaveData::SetWinGuard(1);
    game = OpenLockable();
    game->guard.solve = [](const BoardModel&) {
        SolverResult capped;
        capped.reason = "node cap";
        return capped;
    };
    EraseTheLosingPair(game);
    Frames(5);
    EXPECT_GT(game->guard.looks, 0);
    EXPECT_FALSE(Shown(Rewind)) << "offered on a capped answer";
    EXPECT_EQ(game->guard.Verdict(), "unknown");
    EXPECT_EQ(SaveData::ItemShuffle(), 1);
}

TEST_F(PairUndoTest, TheRewindOfferComesOverTheNoPairPanelAndLiftsIt) {
    SaveData::SetItemShuffle(1);
    // One face on four tiles, two of them stacked: erasing the two loose ones leaves no pair at all.
    const std::vector<TileSpec> tiles = {{0, 2, 2}, {1, 2, 2}, {0, 2, 8}, {0, 2, 14}};
    GameController* game = OpenStarted(StageText(tiles, "300_200_100"));
    for (Piece* piece : game->board.pieces) piece->HaiNameSet(HaiName::M1, "M1");
    game->UsePieceCheck();
    game->guard.Dealt();
    Frames(1);
    ASSERT_EQ(game->guard.Verdict(), "winnable");
    EraseTheLosingPair(game);
    ASSERT_TRUE(game->checkmateChecking);
    ASSERT_TRUE(game->items.failedConfirmPanel->checkmateDialog->activeSelf());
    ASSERT_TRUE(Shown(Rewind)) << "no offer over the no-pair panel";
    LetDialogsSettle();
    EXPECT_EQ(TapAt(RewindByStock), RewindByStock);
    LetDialogsSettle();
    EXPECT_TRUE(BoardAsDealt(game));
    EXPECT_FALSE(game->checkmateChecking);
    EXPECT_FALSE(game->items.failedConfirmPanel->isOpen());
    EXPECT_EQ(SaveData::ItemShuffle(), 0);
    EXPECT_FALSE(game->gameEnd);
    auto [a, b] = FreePair(game);
    EXPECT_NE(a, nullptr);
}

}  // namespace
