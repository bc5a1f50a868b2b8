/*
 * Checks the play statistics and the daily record: their counts, streaks and best results, and how
 * these travel in the backup text. Both keep their figures in the current preference store, so
 * each test begins with an empty in-memory one, and swapping it mid-test stands for moving to
 * another device. Data goes in through the Record calls or SaveData::Restore and comes out through
 * the getters or SaveData::ToServerData. The daily calls are given a day number, so these tests
 * need no clock.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/data/MemoryPrefs.h"
#include "engine/data/Prefs.h"
#include "save/DailyRecord.h"
#include "save/PlayStatistics.h"
#include "save/SaveData.h"
#include "support/TestServices.h"

namespace {

class PlayStatisticsTest : public ::testing::Test {
  protected:
    TestServices services;

    void SetUp() override { Fresh(); }
    // The current store is global, so it is dropped here and not left for a later test to inherit.
    void TearDown() override { eng::Prefs::SetCurrent(nullptr); }
    // Replaces the whole store, so that a value written before the call cannot satisfy an
    // expectation after it. The backup tests rely on this: without it the restored figures would
    // already be there.
    static void Fresh() { eng::Prefs::SetCurrent(std::make_shared<eng::MemoryPrefs>()); }
};

// Four clears in five plays give 4 * 100 / 5 = 80 percent. The first three clears set the best
// streak to 3, the loss ends that run, and the last clear starts a new one at 1.
TEST_F(PlayStatisticsTest, ClearsAndLossesMakeTheRateTheStreaksAndEachStagesFigures) {
    PlayStatistics::RecordClear(3, 40);
    PlayStatistics::RecordClear(3, 20);
    PlayStatistics::RecordClear(1, 55);
    PlayStatistics::RecordLoss(5);
    PlayStatistics::RecordClear(5, 9);

    EXPECT_EQ(PlayStatistics::Played(), 5);
    EXPECT_EQ(PlayStatistics::Cleared(), 4);
    EXPECT_EQ(PlayStatistics::ClearRatePercent(), 80);
    EXPECT_EQ(PlayStatistics::Streak(), 1) << "the loss on stage 5 broke the run of three";
    EXPECT_EQ(PlayStatistics::BestStreak(), 3);
    EXPECT_EQ(PlayStatistics::PlayedStages(), (std::vector<int>{1, 3, 5}));

    struct Case {
        int stage, played, cleared, best, average;
    };
    // Stage 3 was cleared with 40 and 20 left: best 40, average (40 + 20) / 2 = 30. Stage 5 has
    // two plays but averages 9 over its one clear, so a loss does not pull the average down.
    // Stages 2 and 99 were not played and read as zeroes.
    const Case cases[] = {
        {3, 2, 2, 40, 30}, {1, 1, 1, 55, 55}, {5, 2, 1, 9, 9}, {2, 0, 0, 0, 0}, {99, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        const PlayStatistics::Stage stage = PlayStatistics::ForStage(c.stage);
        EXPECT_EQ(stage.played, c.played) << "stage " << c.stage;
        EXPECT_EQ(stage.cleared, c.cleared) << "stage " << c.stage;
        EXPECT_EQ(stage.bestLeft, c.best) << "stage " << c.stage;
        EXPECT_EQ(stage.AverageLeft(), c.average) << "stage " << c.stage;
    }
}

TEST_F(PlayStatisticsTest, AFreshSaveReadsZeroes) {
    EXPECT_EQ(PlayStatistics::Played(), 0);
    EXPECT_EQ(PlayStatistics::ClearRatePercent(), 0) << "no division by zero games";
    EXPECT_EQ(PlayStatistics::BestStreak(), 0);
    EXPECT_TRUE(PlayStatistics::PlayedStages().empty());
    for (int kind = 0; kind < PlayStatistics::ItemKinds; ++kind)
        EXPECT_EQ(PlayStatistics::ItemsUsed(kind), 0);
    EXPECT_EQ(DailyRecord::Played(), 0);
    EXPECT_EQ(DailyRecord::Streak(739'000), 0);
    // The -1 marks a day without a clear, which keeps it apart from a day cleared with 0 left.
    EXPECT_EQ(DailyRecord::BestLeftOn(739'000), -1);
}

TEST_F(PlayStatisticsTest, TheBackupCarriesEverythingToAnotherDeviceAndOldBackupsLeaveItAlone) {
    SaveData::SetDiamond(30);
    PlayStatistics::RecordClear(2, 33);
    PlayStatistics::RecordLoss(7);
    PlayStatistics::RecordItem(0);
    PlayStatistics::RecordItem(2);
    PlayStatistics::RecordItem(2);
    DailyRecord::RecordClear(739'000, 41);
    DailyRecord::RecordClear(739'001, 12);
    DailyRecord::RecordLoss(739'001);
    const std::string backup = SaveData::ToServerData();
    // A reader of the first twelve fields (an older game) finds the economy where it always was.
    EXPECT_EQ(backup.rfind("30_1_1_1_0_5____0_0_0_", 0), 0u) << backup;

    Fresh();
    SaveData::Restore(backup);
    // Writing the restored data out again must give the same text, which also covers the fields
    // that are not checked one by one below.
    EXPECT_EQ(SaveData::ToServerData(), backup);
    EXPECT_EQ(PlayStatistics::Played(), 2);
    EXPECT_EQ(PlayStatistics::Cleared(), 1);
    EXPECT_EQ(PlayStatistics::ForStage(2).bestLeft, 33);
    EXPECT_EQ(PlayStatistics::ForStage(7).played, 1);
    EXPECT_EQ(PlayStatistics::ItemsUsed(2), 2);
    EXPECT_EQ(DailyRecord::Played(), 3);
    // The clears fell on two days in a row, so the streak is 2. The loss recorded later on the
    // second day counts as a play but does not undo that day's clear.
    EXPECT_EQ(DailyRecord::Streak(739'001), 2);
    EXPECT_EQ(DailyRecord::BestLeft(), 41);
    EXPECT_EQ(DailyRecord::BestLeftOn(739'001), 12);

    // A backup made before the statistics existed restores the economy and keeps what the device has.
    SaveData::Restore("5_1_1_1_0_5____0_0_0");
    EXPECT_EQ(SaveData::Diamond(), 5);
    EXPECT_EQ(PlayStatistics::Played(), 2);
    EXPECT_EQ(DailyRecord::Played(), 3);
}

TEST_F(PlayStatisticsTest, UnreadablePiecesGiveZeroesAndFiguresStayInRange) {
    SaveData::Restore("0_1_1_1_0_5____0_0_0_7.x.-3.99999999_abc_4.9.5.1,,junk,2.1.10.10");
    EXPECT_EQ(PlayStatistics::Played(), 7);
    EXPECT_EQ(PlayStatistics::Cleared(), 0);
    EXPECT_EQ(PlayStatistics::Streak(), 0) << "a negative figure reads as zero";
    EXPECT_EQ(PlayStatistics::BestStreak(), PlayStatistics::CountCap) << "a figure past the cap is cut to it";
    EXPECT_EQ(DailyRecord::Played(), 0);
    // More clears than plays cannot be: they are cut to the plays.
    EXPECT_EQ(PlayStatistics::ForStage(1).cleared, 4);
    EXPECT_EQ(PlayStatistics::ForStage(3).played, 0);
    EXPECT_EQ(PlayStatistics::ForStage(4).bestLeft, 10);
    EXPECT_EQ(PlayStatistics::PlayedStages(), (std::vector<int>{1, 4}));

    // Five calls more than the cap show that the counter stops there.
    for (int i = 0; i < PlayStatistics::CountCap + 5; ++i) PlayStatistics::RecordItem(1);
    EXPECT_EQ(PlayStatistics::ItemsUsed(1), PlayStatistics::CountCap);
}

TEST_F(PlayStatisticsTest, TheBackupTextStaysWithinWhatTheBackendTakes) {
    // Far more stages with far larger figures than a player makes: the per-stage list is cut, whole
    // entries only, and the rest of the backup is untouched.
    std::string stages;
    // Each entry is 20 characters, so 400 of them with 399 commas make 8,399 characters.
    for (int stage = 0; stage < 400; ++stage)
        stages += (stage ? "," : "") + std::string("9999.9999.999.999999");
    SaveData::Restore("1_1_1_1_0_5____0_0_0_1.1.1.1.0.0.0_0.0.0.0.0.0.0_" + stages);
    const std::string backup = SaveData::ToServerData();
    EXPECT_LE(backup.size(), SaveData::BackupDataLimit);
    // Dropping whole entries leaves at most one entry and its comma, 21 characters, unused. A size
    // within 30 of the limit therefore shows that no more was cut than needed.
    EXPECT_GT(backup.size(), SaveData::BackupDataLimit - 30);
    EXPECT_EQ(backup.back(), '9') << "the cut falls between entries";

    Fresh();
    SaveData::Restore(backup);
    EXPECT_EQ(PlayStatistics::Played(), 1);
    EXPECT_EQ(PlayStatistics::ForStage(1).cleared, 9999);
}

TEST_F(PlayStatisticsTest, TheDailyStreakCountsCalendarDaysInARow) {
    constexpr int day = 740'000;
    DailyRecord::RecordClear(day, 30);
    // The second clear raises the day's best from 30 to 50 but adds nothing to the streak.
    DailyRecord::RecordClear(day, 50);
    EXPECT_EQ(DailyRecord::Streak(day), 1) << "two clears on one day are one day";
    EXPECT_EQ(DailyRecord::BestLeftOn(day), 50);
    DailyRecord::RecordClear(day + 1, 20);
    EXPECT_EQ(DailyRecord::Streak(day + 1), 2);
    EXPECT_EQ(DailyRecord::Streak(day + 2), 2) << "the streak holds through the day after";
    EXPECT_EQ(DailyRecord::BestLeftOn(day + 2), -1);
    EXPECT_EQ(DailyRecord::Streak(day + 3), 0) << "a whole day without a clear ends it";
    DailyRecord::RecordLoss(day + 3);
    // The last clear before this one was on day + 1, so the run starts again at 1 while the best
    // streak stays 2. The totals below come from four clears and one loss.
    DailyRecord::RecordClear(day + 4, 10);
    EXPECT_EQ(DailyRecord::Streak(day + 4), 1);
    EXPECT_EQ(DailyRecord::BestStreak(), 2);
    EXPECT_EQ(DailyRecord::BestLeft(), 50);
    EXPECT_EQ(DailyRecord::Played(), 5);
    EXPECT_EQ(DailyRecord::Cleared(), 4);
    EXPECT_EQ(PlayStatistics::Played(), 0) << "the daily keeps apart from the stages";
}

}  // namespace
