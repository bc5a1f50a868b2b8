/*
 * Each test builds player scripts as plain strings from the shared steps, hands them to a Journey
 * that runs the game, and picks the printed values out of the result by the same path or name the
 * script read. The runs of one journey play on the same save, so they build on each other and
 * their order matters: a later run expects the counts, the taken login bonus and the daily record
 * the earlier ones left. Figures that differ from run to run, such as the time left or the daily's
 * size, are read in one run and compared in another.
 */
#include <gtest/gtest.h>

#include <string>

#include "journeys/Journey.h"
#include "journeys/Steps.h"

// The statistics screen and the daily challenge, played through the shipped game: what the screens show
// after clears and losses, what the daily costs and keeps, and how both travel with the backup.
namespace {

using steps::kCloseTutorial;
using steps::kFirstStartOfTheDay;
using steps::kQuitFromPause;
using steps::kToStageSelect;
using steps::Press;

// The two window prefixes end in a slash so that a control's name can be appended. The same full
// path is used to read a text and to look up what it printed.
const std::string kStatistics = "Dialog Canvas/StatisticsWindow/Frame/";
const std::string kDaily = "Dialog Canvas/DailyWindow/Frame/";
// A clear and a loss show their buttons under different parents, so waiting for this one also
// proves that the board was cleared and not lost.
const std::string kClearedToSelect = "Canvas/ResultDialog/Frame/SuccessButtons/StageSelectButton";
const std::string kFailedToSelect = "Canvas/ResultDialog/Frame/FailedButtons/StageSelectButton";
const std::string kTimeOut = "Canvas/FailedConfirmPanel/TimeOutDialog/Frame/";

// From the stage select back to the title.
const std::string kHome = Press("Canvas/HomeButton", 10) + "wait-scene Title 20\n";

// Opens the statistics from the title and reads every figure on it, with the first rows of stages.
std::string ReadStatistics(int rows = 2) {
    // The wait for the close button keeps the texts from being read before the window is there.
    // The window is left open, so a script that goes on to the title's other buttons closes it
    // first.
    std::string script = Press("Canvas/UI/StatisticsButton", 10) + "wait " + kStatistics + "CloseButton 5\n";
    for (const char* figure : {"Played", "ClearRate", "Stars", "Streak", "BestStreak", "Daily", "Items"})
        script += "read-text " + kStatistics + figure + "Value\n";
    // Rows are counted by their place on the page, not by stage number: after plays of stages 1
    // and 5, row 2 is stage 5. With 0 rows the loop is skipped, which suits a save with no stage
    // played.
    for (int row = 1; row <= rows; ++row)
        for (const char* cell : {"Name", "Stars", "Best", "Average"})
            script += "read-text " + kStatistics + "StageRow" + std::to_string(row) + "/" + cell + "\n";
    return script + "read-text " + kStatistics + "PageText\n";
}

// Opens the daily's entry from the title and reads its record.
std::string OpenDaily() {
    // The entry stays open after the reading, ready for kPlayDaily to press its button. A script
    // that opens it twice prints each figure twice, which gives PrintedAll a before and an after.
    std::string script = Press("Canvas/UI/DailyButton", 10) + "wait " + kDaily + "PlayButton 10\n";
    for (const char* figure : {"DateText", "TodayBestValue", "StreakValue", "BestStreakValue"})
        script += "read-text " + kDaily + figure + "\n";
    return script;
}

// The daily's board from its entry, dealt and revealed.
const std::string kPlayDaily = Press(kDaily + "PlayButton") + "wait-scene Game 20\nseconds 6\n";

class StatisticsJourneyTest : public testing::TestWithParam<Backend> {};

// Every TEST_P of the suite runs once for each of the two backends, with the same expectations.
INSTANTIATE_TEST_SUITE_P(Backends, StatisticsJourneyTest,
                         testing::Values(Backend::BuiltIn, Backend::Separate), BackendName);

TEST_P(StatisticsJourneyTest, ClearsAndALossOnTimeShowOnTheStatisticsScreen) {
    Journey journey("statistics", GetParam());
    // Stage 1 (no clock) and stage 5 cleared by taps, then stage 5 lost on time.
    journey.Play(kFirstStartOfTheDay + kToStageSelect + steps::StartStage(1) + kCloseTutorial +
                 steps::ErasePairs(4) + "wait " + kClearedToSelect + " 30\nquit\n");
    // With --stage the game starts on the board itself, so the script waits for the Game scene and
    // passes neither the title nor the bonus.
    shipped::RunResult cleared =
        journey.Play("wait-scene Game 30\nseconds 6\n" + steps::ErasePairs(8) + "wait " + kClearedToSelect +
                         " 30\nread stars\nread-text Canvas/ResultDialog/Frame/ScoreText\nquit\n",
                     {"--stage", "5"});
    const std::string score = Printed(cleared, "Canvas/ResultDialog/Frame/ScoreText");
    // Nothing is tapped, so the clock runs out by itself; the 70 seconds of the first wait leave
    // room for that. Giving up then has to be confirmed before the failed result and its button
    // appear.
    shipped::RunResult lost = journey.Play(
        "wait-scene Game 30\n" + Press(kTimeOut + "GiveUpButton", 70) +
            Press("Canvas/FailedConfirmPanel/ConfirmDialog/Frame/YesButton") + Press(kFailedToSelect, 20) +
            "wait-scene StageSelect 20\n" + kHome + ReadStatistics() + "quit\n",
        {"--stage", "5"});
    auto shown = [&lost](const std::string& element) { return Printed(lost, kStatistics + element); };
    EXPECT_EQ(shown("PlayedValue"), "3回");
    // 2 clears in 3 plays are 66.67 percent, and the screen cuts this to 66 instead of rounding up
    // to 67.
    EXPECT_EQ(shown("ClearRateValue"), "66%");
    // Stage 1 brings its 3 stars and stage 5 whatever its result printed: with 2 there, the sum
    // would be 5.
    EXPECT_EQ(shown("StarsValue"), std::to_string(3 + std::stoi(Printed(cleared, "stars"))));
    EXPECT_EQ(shown("StreakValue"), "0回") << "the loss ended the run of clears";
    // The clears of stages 1 and 5 came in a row before the loss, so the best run stays at 2 while
    // the current one falls to 0.
    EXPECT_EQ(shown("BestStreakValue"), "2回");
    EXPECT_EQ(shown("DailyValue"), "0 / 0") << "no daily played";
    EXPECT_EQ(shown("ItemsValue"), "シャッフル 0   ヒント 0   ストップ 0");
    EXPECT_EQ(shown("StageRow1/Name"), "ステージ 1");
    EXPECT_EQ(shown("StageRow1/Stars"), "3");
    EXPECT_EQ(shown("StageRow1/Best"), "-") << "stage 1 has no clock";
    EXPECT_EQ(shown("StageRow2/Name"), "ステージ 5");
    EXPECT_EQ(shown("StageRow2/Best"), score + "秒") << "the best time left is the result's own figure";
    // One clear makes the average equal to the best. Had the loss been counted as 0 seconds, the
    // average would be half of it.
    EXPECT_EQ(shown("StageRow2/Average"), score + "秒") << "the loss has no time left to count";
    EXPECT_EQ(shown("PageText"), "1 / 1");
    EXPECT_EQ(journey.SavedInt("Statistics.Played"), 3);
    EXPECT_EQ(journey.SavedInt("Statistics.Cleared"), 2);
}

TEST_P(StatisticsJourneyTest, AnItemUsedOnAStageLeftFromThePauseCountsByItsKind) {
    Journey journey("statistics-items", GetParam());
    // Stars on stages 1 to 7 show every item on stage 8; one hint in stock.
    journey.Seed({{"ItemHintSave", 1}}, {{"SaveData.StarDataKey", "3333333"}});
    // The tutorial page has to be closed before the item bar is used. The hint comes from the
    // seeded stock, and the stage is then left unfinished, so the use must be counted without a
    // result.
    journey.Play("wait-scene Game 30\n" + kCloseTutorial + Press("Canvas/ItemBar/HintItem/Button", 20) +
                     Press("Canvas/ItemDialog/Frame/StockUsePattern/UseStockButton") +
                     "seconds 4\nread save.hint\n" + kQuitFromPause + "wait-scene StageSelect 20\nquit\n",
                 {"--stage", "8"});
    // The run before started on the board and ended at the stage select, so the login bonus is
    // still waiting on the title here.
    shipped::RunResult run = journey.Play(kFirstStartOfTheDay + ReadStatistics(1) + "quit\n");
    EXPECT_EQ(Printed(run, kStatistics + "ItemsValue"), "シャッフル 0   ヒント 1   ストップ 0");
    EXPECT_EQ(Printed(run, kStatistics + "PlayedValue"), "1回") << "the quit is a game played";
    EXPECT_EQ(Printed(run, kStatistics + "ClearRateValue"), "0%");
    EXPECT_EQ(Printed(run, kStatistics + "StageRow1/Name"), "ステージ 8");
    // The dash also stands for a stage that was played but not yet cleared, not just for one
    // without a clock.
    EXPECT_EQ(Printed(run, kStatistics + "StageRow1/Best"), "-");
    EXPECT_EQ(journey.SavedInt("Statistics.ItemHint"), 1);
}

TEST_P(StatisticsJourneyTest, TheDailyCostsNoLifeGivesNoStarsAndKeepsItsRecordAcrossARestart) {
    Journey journey("daily", GetParam());
    // A first look at the day's board, left from the pause: a daily played and not cleared.
    shipped::RunResult look =
        journey.Play(kFirstStartOfTheDay + "read save.lives\n" + OpenDaily() + kPlayDaily +
                     "read daily.date\nread daily.stage\nread game.tiles\nread "
                     "game.faces\nread-text Canvas/StageText\n" +
                     kQuitFromPause + "wait-scene StageSelect 20\nread save.lives\nquit\n");
    // The first reading is taken on the title after the bonus, the second after the daily was left
    // from the pause.
    EXPECT_EQ(PrintedAll(look, "save.lives"), (std::vector<std::string>{"6", "6"}))
        << "the daily took no life";
    EXPECT_EQ(Printed(look, kDaily + "DateText"), Printed(look, "daily.date"));
    EXPECT_EQ(Printed(look, kDaily + "TodayBestValue"), "未クリア");
    EXPECT_EQ(Printed(look, kDaily + "StreakValue"), "0日");
    EXPECT_EQ(Printed(look, "Canvas/StageText"), "デイリー");
    const int stage = std::stoi(Printed(look, "daily.stage"));
    EXPECT_GE(stage, 21);
    EXPECT_LE(stage, 200);
    // The day decides the stage and with it the size of the board, so the number of pairs to tap
    // is worked out from the first look: 60 tiles would mean 30 pairs. With 0 pairs ErasePairs
    // gives an empty script and the clear would never come, hence the assertion.
    const int pairs = std::stoi(Printed(look, "game.tiles")) / 2;
    ASSERT_GT(pairs, 0);

    // The same day's board again, cleared by taps.
    shipped::RunResult clear = journey.Play(
        "wait-scene Title 30\n" + OpenDaily() + kPlayDaily + "read game.faces\n" + steps::ErasePairs(pairs) +
        "wait " + kClearedToSelect +
        " 30\nread result\nread-text Canvas/ResultDialog/Frame/StageNumberText\n"
        "read-text Canvas/ResultDialog/Frame/ScoreText\nread save.lives\nread save.stars\npress " +
        kClearedToSelect + "\nwait-scene StageSelect 20\n" + kHome + OpenDaily() + "quit\n");
    EXPECT_EQ(Printed(clear, "game.faces"), Printed(look, "game.faces")) << "one deal a day";
    EXPECT_EQ(Printed(clear, "result"), "clear");
    EXPECT_EQ(Printed(clear, "Canvas/ResultDialog/Frame/StageNumberText"), "デイリー");
    EXPECT_EQ(Printed(clear, "save.lives"), "6") << "a clear gives no life back either";
    EXPECT_EQ(Printed(clear, "save.stars"), "0") << "the daily gives no stars";
    const std::string score = Printed(clear, "Canvas/ResultDialog/Frame/ScoreText");
    // The entry is opened before and after the clear in this one run, so the first value of each
    // pair is the old record and the second the new one.
    EXPECT_EQ(PrintedAll(clear, kDaily + "TodayBestValue"),
              (std::vector<std::string>{"未クリア", score + "秒"}));
    EXPECT_EQ(PrintedAll(clear, kDaily + "StreakValue"), (std::vector<std::string>{"0日", "1日"}));
    EXPECT_EQ(journey.SavedString("SaveData.StarDataKey"), "");

    // Started again: the record stays, and the stage statistics never saw the daily.
    shipped::RunResult again =
        journey.Play("wait-scene Title 30\n" + OpenDaily() + Press(kDaily + "CloseButton") + "frames 30\n" +
                     ReadStatistics(0) + "quit\n");
    EXPECT_EQ(Printed(again, kDaily + "TodayBestValue"), score + "秒");
    EXPECT_EQ(Printed(again, kDaily + "StreakValue"), "1日");
    EXPECT_EQ(Printed(again, kDaily + "BestStreakValue"), "1日");
    EXPECT_EQ(Printed(again, kStatistics + "PlayedValue"), "0回");
    // Clears stand before plays: the first look was left from the pause and the second play was
    // cleared, so 1 of 2.
    EXPECT_EQ(Printed(again, kStatistics + "DailyValue"), "1 / 2");
    EXPECT_EQ(journey.SavedInt("SaveData.LifeKey"), 6);
    EXPECT_EQ(journey.ServerValue("SELECT count(*) FROM stage_history"), "0") << "the daily is no stage";
}

// Three save databases act as three devices on one journey: its own, second.db and third.db. The
// second only compares the deal; the third receives the first one's progress.
TEST(DailyJourneyTest, TwoDevicesGetTheSameDealAndATakeoverBringsTheRecordsAlong) {
    Journey journey("daily-devices", Backend::Separate);
    shipped::RunResult first = journey.Play(
        kFirstStartOfTheDay + kToStageSelect + steps::StartStage(1) + kCloseTutorial + steps::ErasePairs(4) +
        "wait " + kClearedToSelect + " 30\npress " + kClearedToSelect + "\nwait-scene StageSelect 20\n" +
        kHome + OpenDaily() + kPlayDaily + "read game.faces\nread game.tiles\n" + kQuitFromPause +
        "wait-scene StageSelect 20\nquit\n");
    const std::string second = (journey.dir / "second.db").string();
    shipped::RunResult other =
        journey.PlayWith(second, kFirstStartOfTheDay + OpenDaily() + kPlayDaily + "read game.faces\nquit\n");
    EXPECT_EQ(Printed(other, "game.faces"), Printed(first, "game.faces")) << "the day's deal is everyone's";
    EXPECT_EQ(Printed(other, kDaily + "DateText"), Printed(first, kDaily + "DateText"));

    // The first device's progress moves to a third by takeover: the statistics and the daily come along.
    const std::string panel = "Dialog Canvas/TakeoverWindow/Frame/";
    const std::string toTakeover =
        Press("Canvas/SettingButton", 10) + Press("Dialog Canvas/SettingWindow/Frame/TakeoverButton");
    // Registering and loading use the same id and password, typed here for either page, because
    // the load has to name what the registration stored.
    auto enter = [&panel](const std::string& page) {
        return Press(panel + page + "/IdInput") + "type daily42\nkey enter\n" +
               Press(panel + page + "/PasswordInput") + "type secret99\nkey enter\n";
    };
    const std::string done =
        "wait Dialog Canvas/TakeoverResult/Frame/OK 10\npress Dialog Canvas/TakeoverResult/Frame/OK\n";
    // Before it moves, the first device clears the day's board.
    const int pairs = std::stoi(Printed(first, "game.tiles")) / 2;
    // The day's clear comes before the registration in this script, so that the backup holds the
    // score and the streak the third device is expected to show.
    shipped::RunResult daily =
        journey.Play("wait-scene Title 30\n" + OpenDaily() + kPlayDaily + steps::ErasePairs(pairs) + "wait " +
                     kClearedToSelect + " 30\nread-text Canvas/ResultDialog/Frame/ScoreText\npress " +
                     kClearedToSelect + "\nwait-scene StageSelect 20\n" + kHome + toTakeover +
                     enter("RegisterPage") + Press(panel + "RegisterPage/RegisterButton") +
                     Press("Dialog Canvas/TakeoverConfirm/Frame/OK") + done + "quit\n");
    const std::string score = Printed(daily, "Canvas/ResultDialog/Frame/ScoreText");
    const std::string third = (journey.dir / "third.db").string();
    // The third database is new, so its start meets the login bonus before the takeover. After the
    // load the script waits for the title again and only then reads the figures.
    shipped::RunResult moved = journey.PlayWith(
        third, kFirstStartOfTheDay + toTakeover + Press(panel + "Tabs/LoadTab") + enter("LoadPage") +
                   Press(panel + "LoadPage/LoadButton") + Press("Dialog Canvas/TakeoverConfirm/Frame/OK") +
                   done + "wait-scene Title 10\n" + ReadStatistics(1) + Press(kStatistics + "CloseButton") +
                   OpenDaily() + "quit\n");
    // The one play is stage 1; the two dailies stay out of this count and of the clear rate.
    EXPECT_EQ(Printed(moved, kStatistics + "PlayedValue"), "1回");
    EXPECT_EQ(Printed(moved, kStatistics + "ClearRateValue"), "100%");
    EXPECT_EQ(Printed(moved, kStatistics + "StageRow1/Name"), "ステージ 1");
    EXPECT_EQ(Printed(moved, kStatistics + "DailyValue"), "1 / 2")
        << "left from the pause once, then cleared";
    EXPECT_EQ(Printed(moved, kDaily + "TodayBestValue"), score + "秒");
    EXPECT_EQ(Printed(moved, kDaily + "StreakValue"), "1日");
    EXPECT_EQ(journey.SavedInt("Daily.Played", third), 2);
    // The saved values of both databases are compared directly, which covers more than the
    // screen's first row shows.
    EXPECT_EQ(journey.SavedInt("Daily.LastClearDay", third), journey.SavedInt("Daily.LastClearDay"));
    EXPECT_EQ(journey.SavedString("Statistics.Stages", third), journey.SavedString("Statistics.Stages"));
}

}  // namespace
