/*
 * Plays the shipped game through scripted sessions and checks what they leave behind. A test joins
 * press, wait and read commands into one script and hands it to `Journey::Play`, which runs the
 * game as a child process and expects exit code 0. Values are then picked from the printed
 * `name=value` lines with `Printed` (the last one) or `PrintedAll` (in order). The save and the
 * backend's database are queried once the run has ended. Runs of one `Journey` share its save, so
 * a second `Play` goes on from where the first stopped.
 */
#include <gtest/gtest.h>

#include "journeys/Journey.h"
#include "journeys/Steps.h"

// Player journeys through the shipped game, each against the built-in backend and a separate server:
// what the screens show, what the save holds afterwards and what reached the backend.
namespace {

using steps::kCloseTutorial;
using steps::kFirstStartOfTheDay;
using steps::kQuitFromPause;
using steps::kToStageSelect;
using steps::Press;

// Holds no state: the parameter is the backend, and a test builds its own `Journey` from
// `GetParam()`, so no save or database carries over between tests.
class JourneyTest : public testing::TestWithParam<Backend> {};

// Runs every `TEST_P` below twice. `BackendName` supplies the suffix of the test name, which
// GoogleTest requires to be unique and free of spaces, hence not the wording of `PrintTo`.
INSTANTIATE_TEST_SUITE_P(Backends, JourneyTest, testing::Values(Backend::BuiltIn, Backend::Separate),
                         BackendName);

// Stage 1 holds four pairs.
constexpr int kStageOnePairs = 4;

// Walks from the first title to stage 2 in a single run. Stage 2 is only started, never finished,
// so it proves the unlocking without adding a second row to the stage history.
TEST_P(JourneyTest, FirstStartReadsTheTutorialClearsStageOneByTapsAndOpensStageTwo) {
    Journey journey("first-start", GetParam());
    // This button serves twice: its appearance tells the script that the result dialog is up, and
    // pressing it leads back to the stage select.
    const std::string result = "Canvas/ResultDialog/Frame/SuccessButtons/StageSelectButton";
    shipped::RunResult run = journey.Play(
        kFirstStartOfTheDay + kToStageSelect + steps::StartStage(1) + kCloseTutorial +
        steps::ErasePairs(kStageOnePairs) + "wait " + result +
        " 30\nread result\nread stars\nread-text Canvas/ResultDialog/Frame/StageNumberText\npress " + result +
        "\nwait-scene StageSelect 20\nread save.stars\nread save.lastClearStage\n" + steps::StartStage(2) +
        "read stage\nquit\n");
    // `Printed` compares the name from the start of a line, so `stars` does not pick up the
    // `save.stars` line although that name ends the same way.
    EXPECT_EQ(Printed(run, "result"), "clear");
    EXPECT_EQ(Printed(run, "stars"), "3");
    EXPECT_EQ(Printed(run, "Canvas/ResultDialog/Frame/StageNumberText"), "ステージ 1");
    EXPECT_EQ(Printed(run, "save.stars"), "3");
    EXPECT_EQ(Printed(run, "save.lastClearStage"), "1");
    EXPECT_EQ(Printed(run, "stage"), "2") << "stage 2 opens once stage 1 is cleared";
    // The star string has one digit per stage, in stage order: "3" is three stars on stage 1 and
    // nothing yet for stage 2.
    EXPECT_EQ(journey.SavedString("SaveData.StarDataKey"), "3");
    // The day's bonus life, stage 1's given back on the clear, stage 2's taken.
    EXPECT_EQ(journey.SavedInt("SaveData.LifeKey"), 5);
    EXPECT_EQ(journey.ServerValue("SELECT count(*) FROM stage_history"), "1");
    // Reads as stage 1, result 0 for a clear, three stars. A stage that was quit has result 3 in
    // the tests below.
    EXPECT_EQ(journey.ServerValue("SELECT stage_id || ' ' || result || ' ' || get_star FROM stage_history"),
              "1 0 3");
    EXPECT_EQ(journey.ServerValue("SELECT star FROM backups"), "3") << "the backup holds the stars";
}

// Lives go 0, 1 with the day's bonus, 0 after starting stage 1, 1 from the video and 6 from the
// purchase; diamonds go from 20 to 10.
TEST_P(JourneyTest, RunningOutOfLivesRefillsOneByVideoAndFiveByDiamonds) {
    Journey journey("lives", GetParam());
    journey.SeedLives(0);
    journey.Seed({{"DiamondSave", 20}});
    const std::string buy = "Dialog Canvas/LifeManager/BuyDialog/Frame/";
    // The video and the purchase both end in this same dialog. The script presses it away after
    // the first, so that the second `wait` answers to the purchase and not to a dialog still open.
    const std::string result = "Dialog Canvas/LifeManager/ResultDialog/Frame/OK";
    shipped::RunResult run = journey.Play(
        // The day's bonus life goes on stage 1, which is left from the pause.
        kFirstStartOfTheDay + kToStageSelect + steps::StartStage(1) + kCloseTutorial + kQuitFromPause +
        "wait-scene StageSelect 10\nread save.lives\n" +
        // No life: the stage's node opens the life shop, where a video gives one.
        Press("Canvas/ScrollView/Content/StageNode1", 10) + Press(buy + "Video") + "read-text " + buy +
        "NoLife\n" + Press("Dialog Canvas/LifeManager/MovieDialog/Frame/Watch") + "wait " + result +
        " 60\nread save.lives\npress " + result + "\nframes 5\nread-text Canvas/Header/LifePill/LifeNum\n" +
        // The shop stays open: five more for ten diamonds, through the diamond confirmation.
        Press(buy + "Buy") + Press("Dialog Canvas/DiamondConfirm/Dialog/Frame/OK") + "wait " + result +
        " 5\nread save.lives\nread save.diamonds\npress " + result +
        "\nframes 5\nread-text Canvas/Header/LifePill/LifeNum\nread-text "
        "Canvas/Header/DiamondPill/DiamondNum\n"
        "quit\n");
    // The three reads come after the quit, after the video and after the purchase: 0, 0 + 1, 1 +
    // 5.
    EXPECT_EQ(PrintedAll(run, "save.lives"), (std::vector<std::string>{"0", "1", "6"}));
    EXPECT_EQ(Printed(run, buy + "NoLife"), "ライフがありません");
    EXPECT_EQ(PrintedAll(run, "Canvas/Header/LifePill/LifeNum"), (std::vector<std::string>{"1", "6"}));
    EXPECT_EQ(Printed(run, "save.diamonds"), "10");
    EXPECT_EQ(Printed(run, "Canvas/Header/DiamondPill/DiamondNum"), "10");
    EXPECT_EQ(journey.SavedInt("SaveData.LifeKey"), 6);
    EXPECT_EQ(journey.SavedInt("DiamondSave"), 10);
    EXPECT_EQ(journey.ServerValue("SELECT count(*) FROM video_history"), "1");
    // Spending is stored as a negative `add_num` with the balance left beside it: 20 - 10 leaves
    // 10. A second charge would add another pair to the joined text.
    EXPECT_EQ(journey.ServerValue("SELECT group_concat(add_num || ' ' || rest_num) FROM diamond_history"),
              "-10 10");
    EXPECT_EQ(journey.ServerValue("SELECT group_concat(result) FROM stage_history"), "3")
        << "the stage left from the pause is reported once, as quit";

    // The next video life waits out its cool-down, also after the game is started again.
    shipped::RunResult later = journey.Play("wait-scene Title 30\n" + kToStageSelect +
                                            "frames 5\nread-text Canvas/Header/LifeMovieTime/Text\nquit\n");
    // The prefix "05:5" takes 05:50:00 to 05:59:59, so the journey may use up to ten minutes of
    // the cool-down; 06:00:00 covers a read within the first second. A missing line gives "<not
    // printed>" and fails both.
    const std::string coolDown = Printed(later, "Canvas/Header/LifeMovieTime/Text");
    EXPECT_TRUE(coolDown == "06:00:00" || coolDown.rfind("05:5", 0) == 0)
        << coolDown << ": six hours less the few seconds the journey took";
    EXPECT_EQ(journey.ServerValue("SELECT count(*) FROM video_history"), "1");
}

// Uses the three items twice in one run on stage 8: first from the stock of one, then, with the
// stock at 0, through the diamond button and its confirmation.
TEST_P(JourneyTest, EachItemIsUsedFromStockAndThenForDiamonds) {
    Journey journey("items", GetParam());
    // Stars on stages 1 to 7 show every item on stage 8; one of each in stock.
    journey.Seed({{"DiamondSave", 20}, {"ItemShuffleSave", 1}, {"ItemHintSave", 1}, {"ItemStopSave", 1}},
                 {{"SaveData.StarDataKey", "3333333"}});
    const std::string dialog = "Canvas/ItemDialog/Frame/";
    std::string script = "wait-scene Game 30\n" + kCloseTutorial;
    for (const char* item : {"ShuffleItem", "HintItem", "StopItem"}) {
        const std::string button = std::string("Canvas/ItemBar/") + item;
        // The hint and the stop run ten seconds each, and one waits for the other.
        script += "read-text " + button + "/Stock/Text\n" + Press(button + "/Button", 20) +
                  Press(dialog + "StockUsePattern/UseStockButton") + "frames 5\nread-text " + button +
                  "/Stock/Text\n";
    }
    // The clock stands while the stop runs (once its picture has played).
    script +=
        "seconds 1.5\nread timeLeft\nseconds 2\nread timeLeft\nread save.shuffle\nread save.hint\nread "
        "save.stop\n";
    // The same buttons now lead to the diamond choice because the first loop emptied the stock.
    // The order of the list also fixes the order of the purchases checked in the diamond history.
    for (const char* item : {"ShuffleItem", "HintItem", "StopItem"}) {
        script += Press(std::string("Canvas/ItemBar/") + item + "/Button", 20) +
                  Press(dialog + "DiamondUsePattern/UseDiamondButton") +
                  Press("Canvas/DiamondConfirm/Dialog/Frame/OK") + "frames 5\nread save.diamonds\n";
    }
    // A second read of the stock after the purchases: an item bought here is used at once, so the
    // counts stay at 0 and do not rise to 1.
    script += "read save.shuffle\nread save.hint\nread save.stop\nquit\n";
    shipped::RunResult run = journey.Play(script, {"--stage", "8"});
    for (const char* item : {"ShuffleItem", "HintItem", "StopItem"})
        EXPECT_EQ(PrintedAll(run, std::string("Canvas/ItemBar/") + item + "/Stock/Text"),
                  (std::vector<std::string>{"1", "0"}))
            << item;
    const std::vector<std::string> clock = PrintedAll(run, "timeLeft");
    // Stops the test when a read is missing, since the next line indexes both entries.
    ASSERT_EQ(clock.size(), 2u);
    EXPECT_EQ(clock[0], clock[1]) << "the stop holds the clock";
    // Five diamonds for each item: 20 - 5 = 15, then 10, then 5.
    EXPECT_EQ(PrintedAll(run, "save.diamonds"), (std::vector<std::string>{"15", "10", "5"}));
    for (const char* kind : {"save.shuffle", "save.hint", "save.stop"})
        EXPECT_EQ(PrintedAll(run, kind), (std::vector<std::string>{"0", "0"})) << kind;
    for (const char* key : {"ItemShuffleSave", "ItemHintSave", "ItemStopSave"})
        EXPECT_EQ(journey.SavedInt(key), 0) << key;
    EXPECT_EQ(journey.SavedInt("DiamondSave"), 5);
    // One entry per purchase as type, change and balance. The types 9, 10 and 11 stand for
    // shuffle, hint and stop, in the order the loop bought them.
    EXPECT_EQ(journey.ServerValue("SELECT group_concat(type_id || ' ' || add_num || ' ' || rest_num, ', ') "
                                  "FROM diamond_history"),
              "9 -5 15, 10 -5 10, 11 -5 5")
        << "one purchase of each item";
}

// Stage 5 holds eight pairs and has no tutorial page.
constexpr int kStageFivePairs = 8;

// Lets the clock of stage 5 run out, buys the ten-second continue for five of the 50 diamonds, and
// erases the eight pairs in the time it gives.
TEST_P(JourneyTest, LosingOnTimeContinuesForDiamondsAndTheStageIsCleared) {
    Journey journey("time-out", GetParam());
    journey.Seed({{"DiamondSave", 50}});
    const std::string timeOut = "Canvas/FailedConfirmPanel/TimeOutDialog/Frame/";
    const std::string result = "Canvas/ResultDialog/Frame/SuccessButtons/StageSelectButton";
    shipped::RunResult run = journey.Play(
        // The clock runs out while the player looks on.
        "wait-scene Game 30\nwait " + timeOut + "ContinueTime1Button 70\nread-text " + timeOut +
            "ContinueTime1Button/TimeText\nread-text " + timeOut + "ContinueTime1Button/PriceText\npress " +
            timeOut + "ContinueTime1Button\n" + Press("Canvas/DiamondConfirm/Dialog/Frame/OK") +
            "frames 5\nread timeLeft\nread save.diamonds\n" + steps::ErasePairs(kStageFivePairs) + "wait " +
            result + " 30\nread result\nread stars\nquit\n",
        {"--stage", "5"});
    EXPECT_EQ(Printed(run, timeOut + "ContinueTime1Button/TimeText"), "10秒");
    EXPECT_EQ(Printed(run, timeOut + "ContinueTime1Button/PriceText"), "x5");
    // `std::stod` throws on "<not printed>", which GoogleTest reports as a failure. The continue
    // sets the clock to 10 and a few frames pass before the read, so the value lies just under 10,
    // with 10 itself allowed.
    const double afterContinue = std::stod(Printed(run, "timeLeft"));
    EXPECT_GT(afterContinue, 9.0);
    EXPECT_LE(afterContinue, 10.0);
    EXPECT_EQ(Printed(run, "save.diamonds"), "45");
    EXPECT_EQ(Printed(run, "result"), "clear");
    EXPECT_EQ(Printed(run, "stars"), "1");
    EXPECT_EQ(journey.SavedInt("DiamondSave"), 45);
    // Stages before the cleared one are filled with 0, so the single star of stage 5 is the fifth
    // digit.
    EXPECT_EQ(journey.SavedString("SaveData.StarDataKey"), "00001");
    // `group_concat` without a separator joins rows with commas, so the exact text also shows
    // there is just one row: running out of time was not reported on its own.
    EXPECT_EQ(journey.ServerValue("SELECT group_concat(stage_id || ' ' || result || ' ' || use_continue_2) "
                                  "FROM stage_history"),
              "5 0 1")
        << "one report: cleared after one continue";
    EXPECT_EQ(journey.ServerValue("SELECT group_concat(add_num || ' ' || rest_num) FROM diamond_history"),
              "-5 45");
}

// Leaves stage 1 after one pair and plays it again in the same run. Both ways out of the pause are
// covered: resuming keeps the board, quitting gives it up.
TEST_P(JourneyTest, QuittingMidStageAndStartingAgainDealsAFreshBoard) {
    Journey journey("quit", GetParam());
    shipped::RunResult run = journey.Play(
        kFirstStartOfTheDay + kToStageSelect + steps::StartStage(1) + kCloseTutorial + steps::ErasePairs(1) +
        "read erased\n"
        // The pause's resume returns to the board as it was.
        "back\n" +
        Press("Canvas/PauseDialog/Frame/ResumeButton") + "frames 10\nread erased\n" + kQuitFromPause +
        "wait-scene StageSelect 10\nread save.lives\n" + steps::StartStage(1) + kCloseTutorial +
        "read erased\nread save.lives\n" + steps::ErasePairs(kStageOnePairs) +
        "wait Canvas/ResultDialog/Frame/SuccessButtons/StageSelectButton 30\nread result\nread save.lives\n"
        "quit\n");
    // The count is of tiles, not pairs: 2 after one pair, still 2 after the resume, 0 on the newly
    // dealt board.
    EXPECT_EQ(PrintedAll(run, "erased"), (std::vector<std::string>{"2", "2", "0"}));
    // Six with the day's bonus: one spent on each start, the clear's given back.
    EXPECT_EQ(PrintedAll(run, "save.lives"), (std::vector<std::string>{"5", "4", "5"}));
    EXPECT_EQ(Printed(run, "result"), "clear");
    EXPECT_EQ(journey.SavedInt("SaveData.LifeKey"), 5);
    EXPECT_EQ(journey.SavedString("SaveData.StarDataKey"), "3");
    // The inner `ORDER BY id` puts the rows in the order they were written. Result 3 with 2 tiles
    // is the quit; result 0 with 8 tiles is the clear of four pairs.
    EXPECT_EQ(journey.ServerValue("SELECT group_concat(result || ' ' || delete_block, ', ') FROM "
                                  "(SELECT * FROM stage_history ORDER BY id)"),
              "3 2, 0 8")
        << "the quit once, with the pair erased before it, then the clear";
}

// Closes the window in the middle of a stage instead of quitting from the pause, then checks that
// the next start neither returns the life nor forgets the unfinished stage.
TEST_P(JourneyTest, ClosingTheGameMidStageAndStartingAgainKeepsTheLifeSpent) {
    Journey journey("close", GetParam());
    shipped::RunResult closed =
        journey.Play(kFirstStartOfTheDay + kToStageSelect + steps::StartStage(1) + kCloseTutorial +
                     steps::ErasePairs(1) + "read erased\nread save.lives\nwindow close\nframes 30\n");
    // The exit code is 0 for a normal end too, so the summary's reason is what shows that the
    // window close ended the run.
    EXPECT_EQ(closed.summary.value("stopped", ""), "closed");
    EXPECT_EQ(Printed(closed, "erased"), "2");
    EXPECT_EQ(Printed(closed, "save.lives"), "5");
    EXPECT_EQ(journey.SavedInt("SaveData.LifeKey"), 5);
    // The backup made on the way out holds the life spent on the start (the bonus's own held six).
    const std::string backup = journey.ServerValue("SELECT data FROM backups");
    // Splits the backup at its underscores. The last field has no underscore after it: `find`
    // gives `npos`, the rest is pushed and the loop ends. An empty backup yields one empty field
    // and fails the size check below.
    std::vector<std::string> fields;
    for (size_t start = 0, end = 0; end != std::string::npos; start = end + 1) {
        end = backup.find('_', start);
        fields.push_back(backup.substr(start, end == std::string::npos ? end : end - start));
    }
    ASSERT_GT(fields.size(), 5u) << backup;
    EXPECT_EQ(fields[5], "5") << backup;

    // Started again: the title without a second bonus asks about the stage left unfinished; given up, it
    // counts as quit and the stage starts from its full board.
    shipped::RunResult again = journey.Play(
        "wait-scene Title 30\n" + Press("Dialog Canvas/ResumePrompt/Dialog/Frame/GiveUpButton", 20) +
        "frames 30\nread save.lives\n" + kToStageSelect + steps::StartStage(1) + kCloseTutorial +
        "read erased\nread save.lives\nquit\n");
    // Still 5 on the title, so no second bonus was given and giving up returned nothing; 4 once
    // stage 1 is started anew.
    EXPECT_EQ(PrintedAll(again, "save.lives"), (std::vector<std::string>{"5", "4"}));
    EXPECT_EQ(Printed(again, "erased"), "0");
    EXPECT_EQ(journey.SavedInt("SaveData.LifeKey"), 4);
    EXPECT_EQ(
        journey.ServerValue("SELECT group_concat(stage_id || ' ' || result || ' ' || delete_block) FROM "
                            "stage_history"),
        "1 3 2")
        << "the stage given up is reported as quit, with its pair erased";
}

// Reads the same label before and after the toggle with the window left open, so the text has to
// change in place, then looks at the board and the pause dialog.
TEST_P(JourneyTest, SwitchingTheLanguageInTheSettingsShowsTheOtherTextsAndStays) {
    Journey journey("language", GetParam());
    const std::string window = "Dialog Canvas/SettingWindow/Frame/";
    shipped::RunResult first =
        journey.Play(kFirstStartOfTheDay + kToStageSelect + Press("Canvas/SettingButton", 10) + "wait " +
                         window + "KoreanToggle 5\nread-text " + window + "TakeoverButton/Label\npress " +
                         window + "KoreanToggle\nread save.language\nread-text " + window +
                         "TakeoverButton/Label\npress " + window + "CloseButton\n" + steps::StartStage(1) +
                         "frames 5\nread-text Canvas/StageText\n" + kCloseTutorial + "back\n" +
                         "wait Canvas/PauseDialog/Frame/QuitButton 5\nread-text "
                         "Canvas/PauseDialog/Frame/QuitButton\nquit\n",
                     {"--language", "ja"});
    const std::vector<std::string> takeover = PrintedAll(first, window + "TakeoverButton/Label");
    ASSERT_EQ(takeover.size(), 2u);
    EXPECT_EQ(takeover[0], "データ引き継ぎ");
    EXPECT_EQ(takeover[1], "데이터 이전");
    EXPECT_EQ(Printed(first, "save.language"), "ko");
    EXPECT_EQ(Printed(first, "Canvas/StageText"), "스테이지 1") << "the board speaks Korean too";
    EXPECT_EQ(Printed(first, "Canvas/PauseDialog/Frame/QuitButton"), "스테이지 나가기");
    EXPECT_EQ(journey.SavedInt("SaveData.LanguageKey"), 1);

    // The next start keeps it.
    shipped::RunResult second =
        journey.Play("wait-scene Title 30\nread-text Canvas/UI/StageSelectButton/Label\nquit\n");
    // This run gets no `--language` argument, unlike the first, so Korean can only come from the
    // save.
    EXPECT_EQ(Printed(second, "Canvas/UI/StageSelectButton/Label"), "스테이지 선택");
}

}  // namespace
