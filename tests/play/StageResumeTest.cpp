/*
 * Plays a small stage for a while, replaces the scene with a new one fed from the stored snapshot,
 * and compares what comes back. StageSnapshot::Load reads the stored board, StageResume::Continue
 * hands it over, and the next Open puts it back, so Continue has to come before Open. A board kept
 * while play is held returns with exact times; one kept on a running clock returns with times cut
 * to whole seconds. The last test checks that rule without a scene.
 */
#include <cmath>

#include "engine/ui/Text.h"
#include "play/FailedConfirmPanel.h"
#include "play/GameSceneFixture.h"
#include "play/PauseDialog.h"
#include "play/StageResume.h"
#include "save/SaveData.h"
#include "save/StageSnapshot.h"

// The board kept as play goes, and the board put back from it in a new Game scene as a restarted game
// opens it.
namespace {

using namespace gamescene;

// A resumed value as seen after the frame that put the board back: the clock and the item timers have
// already run that one frame.
void ExpectResumedAt(float actual, float expected, const char* what) {
    // The slack of 1e-4 absorbs float rounding, and the lower bound allows one frame of 1/30
    // second. An expected 41 accepts about 40.9666 to 41.0001.
    EXPECT_LE(actual, expected + 1e-4f) << what;
    EXPECT_GE(actual, expected - 1.f / 30 - 1e-4f) << what;
}

class StageResumeTest : public GameSceneTest {
  protected:
    const std::string stage = StageText(LooseTiles("AAAAAAAAAAAA"), "60_40_20");

    // The scene opened again on the kept board, as the title's continue does after a restart.
    GameController* Reopen() {
        std::optional<StageSnapshot> kept = StageSnapshot::Load();
        // EXPECT is used because a failed ASSERT returns no value and cannot stand in a function
        // that must return one; the caller's ASSERT_TRUE(game) catches the null instead.
        EXPECT_TRUE(kept);
        if (!kept) return nullptr;
        StageResume::Continue(*kept);
        GameController* game = Open({stage});
        Until([&] { return game->gameStarted; }, 5);
        return game;
    }
    void ErasePair(GameController* game) {
        auto [a, b] = FreePair(game);
        // A failed ASSERT leaves only this helper, not the test that called it, but it keeps Tap
        // from getting a null tile.
        ASSERT_NE(a, nullptr);
        Tap(game, a);
        Tap(game, b);
    }
};

TEST_F(StageResumeTest, TheBoardComesBackWithItsFacesErasesSelectionAndClock) {
    GameController* game = OpenStarted(stage);
    ASSERT_TRUE(StageSnapshot::Exists()) << "kept from the deal on";
    ErasePair(game);
    ErasePair(game);
    Frames(40);
    auto [a, b] = FreePair(game);
    // Indices are kept instead of tile pointers because the reopened scene has pieces of its own;
    // the same index finds the counterpart there.
    const size_t selected = static_cast<size_t>(a->tileIndex), partner = static_cast<size_t>(b->tileIndex);
    Tap(game, a);
    // Held by a dialog, the clock stands and the board is kept with its exact time.
    game->pauseDialog->Open();
    Frames(10);
    const std::string board = game->resume.BoardText();
    const float time = game->time();
    const int lives = SaveData::Life();
    ASSERT_EQ(std::count(board.begin(), board.end(), '-'), 4) << board;
    ASSERT_NE(board.find('*'), std::string::npos) << board;

    // Drops the sounds of the first start, so that the count of one below belongs to the reopened
    // scene.
    GameSound::ClearRecord();
    game = Reopen();
    ASSERT_TRUE(game);
    EXPECT_EQ(game->resume.BoardText(), board);
    ExpectResumedAt(game->time(), time, "held: the exact time");
    EXPECT_EQ(game->selection.keepPiece, game->board.pieces[selected]);
    EXPECT_EQ(game->selection.eraseCount, 2);
    EXPECT_EQ(game->selection.deleteBlock, 4);
    EXPECT_EQ(SaveData::Life(), lives) << "taking a stage up again spends no life";
    EXPECT_EQ(GameSound::Count("SE_start"), 1) << "the start banner, as a started stage has";

    // The kept selection erases with its partner, and play goes on being kept.
    Frames(30);
    Tap(game, game->board.pieces[partner]);
    EXPECT_EQ(game->board.RemainingCount(), 6);
    Frames(2);
    const StageSnapshot kept = *StageSnapshot::Load();
    int gone = 0;
    // Erased tiles stay listed in the snapshot with onBoard false: two pairs before the restart
    // and one after it make six.
    for (const StageSnapshot::Tile& tile : kept.tiles) gone += tile.onBoard ? 0 : 1;
    EXPECT_EQ(gone, 6);
}

TEST_F(StageResumeTest, AClockThatRanComesBackCutToTheWholeSecondNeverLater) {
    GameController* game = OpenStarted(stage);
    Frames(75);
    ErasePair(game);
    Frames(17);
    const float killedAt = game->time();
    game = Reopen();
    ASSERT_TRUE(game);
    // With no fraction on the clock, an exact return and a cut one would look the same, and the
    // next check would prove nothing.
    ASSERT_GT(killedAt, std::trunc(killedAt));
    ExpectResumedAt(game->time(), std::trunc(killedAt), "running: cut to the whole second");
}

TEST_F(StageResumeTest, AKillJustBeforeTheTimeUpStillEndsInTheTimeUp) {
    GameController* game = OpenStarted(StageText(LooseTiles("AAAAAAAA"), "3_2_1"));
    Until([&] { return game->time() < 0.5f; }, 200);
    ASSERT_FALSE(game->items.failedConfirmPanel->timeOutDialog->activeSelf());
    // Reopen is not used here because it opens the fixture's own stage. The running clock has less
    // than half a second left, so it is cut to 0 and the time-up follows soon after opening.
    StageResume::Continue(*StageSnapshot::Load());
    game = Open({StageText(LooseTiles("AAAAAAAA"), "3_2_1")});
    Until([&] { return game->items.failedConfirmPanel->timeOutDialog->activeSelf(); }, 5);
    EXPECT_EQ(game->timer.timeText->text, "0");

    // Killed while the time-up offer is up: it is up again at once, and giving up ends the stage.
    StageResume::Continue(*StageSnapshot::Load());
    game = Open({StageText(LooseTiles("AAAAAAAA"), "3_2_1")});
    Until([&] { return game->items.failedConfirmPanel->timeOutDialog->activeSelf(); }, 5);
    game->items.failedConfirmPanel->ClickGiveUp();
    Frames(60);
    EXPECT_EQ(game->result.resultName, "timeover");
    EXPECT_FALSE(StageSnapshot::Exists()) << "an ended stage is not kept";
}

TEST_F(StageResumeTest, TheStopAndTheHintComeBackWithTheirSecondsLeft) {
    GameController* game = OpenStarted(stage);
    game->items.stopTimer = 6.5f;
    // The one frame before the pause takes 1/30 from the stop, which leaves about 6.467 to be
    // kept.
    Frames(1);
    game->pauseDialog->Open();
    Frames(5);
    game = Reopen();
    ASSERT_TRUE(game);
    ExpectResumedAt(game->items.stopTimer, 6.5f - 1.f / 30, "held in the pause: exact");
    const float time = game->time();
    Frames(30);
    EXPECT_EQ(game->time(), time) << "the stop holds the clock";

    game->items.stopTimer = 0.f;
    game->items.hintTimer = 4.6f;
    // Three frames bring 4.6 down to 4.5, which is cut to 4 because play is not held this time.
    Frames(3);
    game = Reopen();
    ASSERT_TRUE(game);
    ExpectResumedAt(game->items.hintTimer, 4.f, "running: cut to the whole second");
    EXPECT_TRUE(GameController::CheatSameFlg) << "the hint's marks are back";
}

TEST_F(StageResumeTest, TheEndOfTheStageDropsTheKeptBoard) {
    GameController* game = OpenStarted(stage);
    ASSERT_TRUE(StageSnapshot::Exists());
    game->ClickQuit();
    EXPECT_FALSE(StageSnapshot::Exists()) << "quit from the pause";

    game = OpenStarted(stage);
    while (FreePair(game).first) ErasePair(game);
    Until([&] { return game->result.resultFinished; }, 400);
    EXPECT_EQ(game->result.resultName, "clear");
    EXPECT_FALSE(StageSnapshot::Exists()) << "cleared";
}

TEST_F(StageResumeTest, ABoardThatDoesNotFitTheStageIsDealtAfresh) {
    GameController* game = OpenStarted(stage);
    ErasePair(game);
    Frames(2);
    StageSnapshot kept = *StageSnapshot::Load();
    // Flipping the lowest bit gives a layout that differs from the true one whatever its value.
    kept.layout ^= 1;
    StageResume::Continue(kept);
    game = Open({stage});
    Until([&] { return game->gameStarted; });
    // Twelve tiles mean a new deal; the kept board, one pair down, would have shown ten.
    EXPECT_EQ(game->board.RemainingCount(), 12);
    EXPECT_FALSE(game->resume.BoardText().empty());
    Frames(2);
    EXPECT_NE(StageSnapshot::Load()->layout, kept.layout) << "the fresh board is kept instead";
}

TEST(StageResumeRules, ABoardWrittenWhileTheClockRanComesBackAtTheLowerWholeSecond) {
    struct Case {
        const char* name;
        bool running;
        float time, hint, stop;
        float resumedTime, resumedHint, resumedStop;
    };
    // Inputs come first, then the values expected back. A running clock cuts 41.7 to 41, but while
    // a stop is left the time stays at 41.7 and the stop itself is cut from 6.2 to 6. With 0.6
    // left the cut gives 0, and -1 for no limit passes unchanged.
    const Case cases[] = {
        {"held: exact", false, 41.7f, 3.4f, 0.f, 41.7f, 3.4f, 0.f},
        {"running: cut", true, 41.7f, 3.4f, 0.f, 41.f, 3.f, 0.f},
        {"the stop holds the clock", true, 41.7f, 0.f, 6.2f, 41.7f, 0.f, 6.f},
        {"the last second", true, 0.6f, 0.f, 0.f, 0.f, 0.f, 0.f},
        {"no time limit", true, -1.f, 0.f, 0.f, -1.f, 0.f, 0.f},
    };
    for (const Case& c : cases) {
        StageSnapshot s;
        s.clockRunning = c.running;
        s.timeLeft = c.time;
        s.hintLeft = c.hint;
        s.stopLeft = c.stop;
        const StageSnapshot resumed = StageResume::AsResumed(s);
        EXPECT_EQ(resumed.timeLeft, c.resumedTime) << c.name;
        EXPECT_EQ(resumed.hintLeft, c.resumedHint) << c.name;
        EXPECT_EQ(resumed.stopLeft, c.resumedStop) << c.name;
    }
}

}  // namespace
