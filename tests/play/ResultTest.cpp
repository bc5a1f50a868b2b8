/*
 * Ends small stages built from text by calling GameClear, GameOver or the pause dialog's quit,
 * then checks what the result shows, saves, reports and loads. The fixture diverts the stage
 * reports into a vector and registers a placeholder stage select, so leaving the Game scene works
 * here too. The result plays out over many frames: tests call FinishResult before they look at
 * stars, sprites or buttons. Lives and stars live in SaveData, which is why loops that need a
 * clean record install new MemoryPrefs before opening a stage.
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
#include "play/PauseDialog.h"
#include "play/PlaySeams.h"
#include "progress/LifeManager.h"
#include "save/SaveData.h"
#include "uikit/DialogOpenClose.h"

namespace {

using gamescene::LooseTiles;
using gamescene::StageText;

// The Game scene with a stand-in stage select, the play reports kept, and helpers to end a stage.
class ResultTest : public gamescene::GameSceneTest {
  protected:
    // Filled by the insertStage hook; loops that reuse the fixture clear it so that a size of 1
    // means one report for that case.
    std::vector<PlaySeams::StageReport> reports;

    void SetUp() override {
        GameSceneTest::SetUp();
        // Reset comes before the hook is installed, since the other way round it would drop the
        // hook. The hook captures this, so TearDown resets the seams again before the fixture goes
        // away.
        PlaySeams::Reset();
        PlaySeams::Current().insertStage = [this](const PlaySeams::StageReport& r) { reports.push_back(r); };
        engine.scenes().Register("StageSelect", 3, [] { eng::Object::Create("StageSelectPlaceholder"); });
        // Gives the failure test a non-empty name to see cleared.
        GameController::NowBGM = "BGM_game";
    }
    void TearDown() override {
        PlaySeams::Reset();
        GameSceneTest::TearDown();
    }

    // Two stages of eight loose tiles with a 500-second clock and thresholds 400 and 200.
    GameController* OpenTwoStages(int number = 1) {
        // Both stages share one text, so they differ by number alone: stage 1 has a successor and
        // stage 2 is the last.
        const std::string stage = StageText(LooseTiles("AAAAAAAA"), "500_400_200");
        GameController* game = Open({stage, stage}, number);
        Until([&] { return game->gameStarted; });
        return game;
    }
    void FinishResult(GameController* game) {
        Until([&] { return game->result.resultFinished; }, 300);
    }
    // Lives as stored, with the refill clock started now so none come back while the test runs.
    static void SetLives(int lives) {
        SaveData::SetLife(lives);
        SaveData::SetLifeDateTime(eng::DateTime::Now());
    }
    // Adds the active flags as 0 or 1, so the sum is the number of stars on show.
    int StarsShown(GameController* game) {
        int shown = 0;
        for (eng::Object* star :
             {game->result.resultStar1, game->result.resultStar2, game->result.resultStar3})
            shown += star->activeSelf();
        return shown;
    }
    // Waits until the ended stage's scene has gone: no Game scene, or a fresh one (which may sit at
    // the old one's address).
    GameController* SceneChangedFrom(GameController* before) {
        Until(
            [&] {
                // A null controller differs from the old pointer and ends the wait. If the pointer
                // is the same, gameEnd decides: it is true on the ended stage and false on a fresh
                // one.
                GameController* now = GameController::Instance();
                return now != before || (now && !now->gameEnd);
            },
            300);
        return GameController::Instance();
    }
};

TEST_F(ResultTest, ClearEarnsStarsByTheTimeLeftAndPopsThemIn) {
    struct Case {
        std::string times;
        float left;
        int stars;
    };
    // A threshold still counts when met exactly: 200.0 s left earns two stars and 199.99 s one.
    // The text "-1" stands for a stage without a clock, which earns three.
    const Case cases[] = {{"-1", -1.0f, 3},
                          {"500_400_200", 400.9f, 3},
                          {"500_400_200", 399.9f, 2},
                          {"500_400_200", 200.0f, 2},
                          {"500_400_200", 199.99f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.times + " with " + std::to_string(c.left) + " s left");
        // New prefs per case, so the star record starts empty and the stars won, stored and
        // reported are the same number.
        eng::Prefs::SetCurrent(std::make_shared<eng::MemoryPrefs>());
        reports.clear();
        GameController* game = OpenStarted(StageText(LooseTiles("AAAA"), c.times));
        game->timer.clock.time = c.left;
        // Cleared just before the clear, so the counts below hold the sounds of the result and
        // none from opening the stage.
        GameSound::ClearRecord();
        game->GameClear();
        // No frame has been stepped yet: these three checks describe what GameClear does at once.
        EXPECT_TRUE(game->gameEnd);
        EXPECT_TRUE(game->board.resultWall->activeSelf());
        EXPECT_FALSE(game->result.resultDialog->activeSelf());  // it comes after a second
        FinishResult(game);
        EXPECT_EQ(game->result.starsWon, c.stars);
        EXPECT_EQ(SaveData::GetStar(1), c.stars);
        EXPECT_EQ(StarsShown(game), c.stars);
        // Full scale shows that the pop-in has run to its end.
        EXPECT_EQ(game->result.resultStar1->transform().localScale(), glm::vec3(1.0f));
        EXPECT_EQ(GameSound::Count("SE_resultstar"), c.stars);
        EXPECT_EQ(GameSound::Count("ME_success"), 1);
        EXPECT_TRUE(game->result.resultDialog->activeSelf());
        EXPECT_TRUE(game->result.resultSuccessButtonParent->activeSelf());
        EXPECT_FALSE(game->result.resultFailedButtonParent->activeSelf());
        EXPECT_EQ(game->result.resultFrameImage->sprite, game->result.resultClearSprite);
        // The score is the whole seconds plus one: 400.9 gives 401, 199.99 gives 200, and the -1
        // of a stage without a clock gives 0.
        EXPECT_EQ(game->result.resultScoreText->text, std::to_string(static_cast<int>(c.left) + 1));
        // Compares the last two characters only, so the wording before the number is free to
        // change.
        EXPECT_EQ(game->result.resultStageNumberText->text.substr(
                      game->result.resultStageNumberText->text.size() - 2),
                  " 1");
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].result, 0);
        EXPECT_EQ(reports[0].getStar, c.stars);
        EXPECT_EQ(reports[0].allStar, c.stars);
    }
}

TEST_F(ResultTest, ARecordIsNeverLoweredAndTheLifeComesBack) {
    SaveData::SetStar(1, 3);
    SetLives(4);  // five before the stage, one spent to start it
    GameController* game = OpenTwoStages();
    // 100 s is under the two-star threshold of 200, so this run earns one star against a record of
    // three.
    game->timer.clock.time = 100.0f;
    game->GameClear();
    FinishResult(game);
    EXPECT_EQ(game->result.starsWon, 1);
    EXPECT_EQ(SaveData::GetStar(1), 3);
    EXPECT_EQ(SaveData::GetLife(), 5);
    ASSERT_EQ(reports.size(), 1u);
    // getStar is the gain over the old record, not the stars of this run: one star won against
    // three stored reports 0, while allStar stays at 3.
    EXPECT_EQ(reports[0].oldStar, 3);
    EXPECT_EQ(reports[0].getStar, 0);
    EXPECT_EQ(reports[0].allStar, 3);
}

TEST_F(ResultTest, AFailureShowsNoStarsKeepsTheLifeAndStopsTheMusic) {
    struct Case {
        bool checkmate, timeover;
        int result;
    };
    // The report's result code tells the endings apart: 1 for a checkmate and 2 for running out of
    // time, next to 0 for a clear and 3 for quitting in the other tests.
    for (const Case& c : {Case{true, false, 1}, Case{false, true, 2}}) {
        SCOPED_TRACE(c.result);
        eng::Prefs::SetCurrent(std::make_shared<eng::MemoryPrefs>());
        SetLives(4);
        reports.clear();
        GameController* game = OpenTwoStages();
        GameSound::ClearRecord();
        game->GameOver(c.checkmate, c.timeover);
        FinishResult(game);
        EXPECT_EQ(StarsShown(game), 0);
        EXPECT_EQ(SaveData::GetStar(1), 0);
        // Still the four set above: a failure does not return the life spent on the stage, whereas
        // a clear does.
        EXPECT_EQ(SaveData::GetLife(), 4);
        EXPECT_TRUE(game->result.resultFailedButtonParent->activeSelf());
        EXPECT_FALSE(game->result.resultSuccessButtonParent->activeSelf());
        EXPECT_TRUE(game->result.resultNextGuard->activeSelf());
        EXPECT_EQ(game->result.resultFrameImage->sprite, game->result.resultFailedSprite);
        EXPECT_EQ(GameSound::Count("BGM:stop"), 1);
        EXPECT_EQ(GameSound::Count("ME_failed"), 1);
        EXPECT_EQ(GameController::NowBGM, "");
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].result, c.result);
        EXPECT_EQ(reports[0].getStar, 0);
    }
}

TEST_F(ResultTest, TheNextStageButtonIsGuardedWhenThereIsNoNextStageOrItIsLocked) {
    struct Case {
        std::string name;
        int stage;
        bool locked;
        bool guarded;
    };
    const Case cases[] = {{"open next stage", 1, false, false},
                          {"last stage of the list", 2, false, true},
                          {"next stage locked", 1, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Locks just the stage after the opened one, so for stage 1 that is id 2. It is set before
        // the stage opens, so the result finds it in place.
        PlaySeams::Current().stageLocked = [&](int id) { return c.locked && id == c.stage + 1; };
        GameController* game = OpenTwoStages(c.stage);
        game->GameClear();
        FinishResult(game);
        EXPECT_EQ(game->result.resultNextGuard->activeSelf(), c.guarded);
    }
}

TEST_F(ResultTest, ResultButtonsLoadTheRightScene) {
    struct Case {
        std::string name;
        std::function<void(GameController*)> press;
        std::string scene;
        int stage;
        int lives;
    };
    // Next and retry cost a life, 5 to 4. The retry after a video and the way to the stage select
    // leave all five, and the stage select also leaves the stage number at 1.
    const Case cases[] = {
        {"next", [](GameController* g) { g->result.NextButton(); }, "Game", 2, 4},
        {"retry", [](GameController* g) { g->result.ResetButton(); }, "Game", 1, 4},
        {"retry after a video", [](GameController* g) { g->result.ResetAdButton(); }, "Game", 1, 5},
        {"stage select", [](GameController* g) { g->result.TitleButton(); }, "StageSelect", 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLives(5);
        // Raised beforehand so that the last check proves the flag was lowered on the way,
        // whichever button was pressed.
        GameController::CheatSameFlg = true;
        GameController* game = OpenTwoStages();
        game->GameClear();
        FinishResult(game);
        // Set again after the result, because the clear may have changed the lives. What is
        // measured below is the price of the button alone.
        SetLives(5);
        c.press(game);
        GameController* after = SceneChangedFrom(game);
        EXPECT_EQ(engine.scenes().activeSceneName(), c.scene);
        // On the stage select there is no controller, so a null here is the expected outcome and
        // not a timeout.
        EXPECT_EQ(after != nullptr, c.scene == "Game");
        EXPECT_EQ(GameController::StageNumber(), c.stage);
        EXPECT_EQ(SaveData::GetLife(), c.lives);
        EXPECT_FALSE(GameController::CheatSameFlg);
    }
}

TEST_F(ResultTest, NextAndRetryWithoutALifeOpenTheBuyDialogAndStay) {
    GameController* game = OpenTwoStages();
    game->GameOver(true, false);
    FinishResult(game);
    // Emptied only now, after the failure has been shown, so the buttons are what meets the empty
    // count.
    SetLives(0);
    eng::Object* buyDialog = LifeManager::Instance()->buyDialog->object();
    for (auto press : {&ResultFlow::NextButton, &ResultFlow::ResetButton}) {
        // Hidden before each press, so the second button has to open the dialog itself and cannot
        // pass on the first one's work.
        buyDialog->SetActive(false);
        (game->result.*press)();
        Frames(10);
        EXPECT_TRUE(buyDialog->activeSelf());
    }
    // The same controller and stage number show that neither press reloaded the scene.
    EXPECT_EQ(GameController::Instance(), game);
    EXPECT_EQ(GameController::StageNumber(), 1);
    EXPECT_EQ(SaveData::GetLife(), 0);
}

TEST_F(ResultTest, ButtonsInTheDialogAreBoundAndTheDialogSlidesAway) {
    GameController* game = OpenTwoStages();
    game->GameClear();
    FinishResult(game);
    // Goes through the Button component and not through ResultFlow directly, so a missing binding
    // fails here. One button does both ways: the first press sends the dialog to y 10000, the
    // second brings it back to zero.
    game->result.resultDialogSlideButton->GetComponent<eng::Button>()->Press();
    EXPECT_EQ(game->result.resultDialog->transform().localPosition(), glm::vec3(0, 10000, 0));
    game->result.resultDialogSlideButton->GetComponent<eng::Button>()->Press();
    EXPECT_EQ(game->result.resultDialog->transform().localPosition(), glm::vec3(0));

    game->result.resultSuccessButtonParent->Find("StageSelectButton")->GetComponent<eng::Button>()->Press();
    SceneChangedFrom(game);
    EXPECT_EQ(engine.scenes().activeSceneName(), "StageSelect");
}

TEST_F(ResultTest, ATapDuringTheResultDoesNothing) {
    GameController* game = OpenTwoStages();
    game->GameOver(false, true);
    // Two frames are far short of the whole result, so the taps below land while it is still
    // running.
    Frames(2);
    auto [a, b] = FreePair(game);
    ASSERT_NE(a, nullptr);
    // Drops the sounds of the failure itself, so an empty record means the taps made none.
    GameSound::ClearRecord();
    Tap(game, a);
    Tap(game, b);
    EXPECT_EQ(game->selection.keepPiece, nullptr);
    EXPECT_TRUE(a->acticveFlg());
    EXPECT_TRUE(GameSound::Record().empty());
    FinishResult(game);
    // The taps must not cause a second report either.
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(ResultTest, QuittingReportsAndEndsOnTheStageSelectWithoutGivingTheLifeBack) {
    SetLives(4);
    SaveData::SetStar(1, 2);
    GameController* game = OpenTwoStages();
    game->pauseDialog->Open();
    game->pauseDialog->ClickQuit();
    // Checked before another frame is stepped: the report is sent inside ClickQuit, ahead of the
    // scene change.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].result, 3);
    EXPECT_EQ(reports[0].oldStar, 2);
    EXPECT_EQ(reports[0].getStar, 0);
    Until([&] { return engine.scenes().activeSceneName() == "StageSelect"; }, 300);
    EXPECT_EQ(SaveData::GetLife(), 4);
}

TEST_F(ResultTest, TheBackKeyOpensThePauseOnlyWhenNothingElseIsGoingOn) {
    struct Case {
        std::string name;
        std::function<void(GameController*)> arrange;
        bool opens;
    };
    const Case cases[] = {
        {"playing", [](GameController*) {}, true},
        {"an item in use", [](GameController* g) { g->itemUsing = true; }, false},
        {"a stop object shown",
         [](GameController* g) {
             // The object has to be both listed and active to hold the pause back, hence the two
             // steps.
             g->timer.stopActiveObjectList.push_back(g->board.resultWall);
             g->board.resultWall->SetActive(true);
         },
         false},
        {"the result running", [](GameController* g) { g->GameClear(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameController* game = OpenTwoStages();
        c.arrange(game);
        // The key is fed first and picked up in the frame that follows, so one frame is enough to
        // see whether the pause opened.
        eng::Input::FeedBackKey();
        Frames(1);
        EXPECT_EQ(game->pauseDialog->object()->activeSelf(), c.opens);
        // The clock check makes sense only with the pause open, so the refused cases end here.
        if (!c.opens) continue;
        // A second back key while the pause is open does not stack anything; the clock stands still.
        const float left = game->time();
        Frames(10);
        EXPECT_EQ(game->time(), left);
    }
}

}  // namespace
