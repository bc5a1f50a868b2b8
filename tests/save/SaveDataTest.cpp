/*
 * Checks the stored economy, language, stars, unlocked stages and lives, and the text that backs
 * up the economy. Setters and getters work on the current preference store, which each test gets
 * new and empty; some tests write or delete a key directly to reach a state the setters would not
 * leave. The time-based tests move a global clock override instead of waiting. Reading the lives
 * or the video wait can also rewrite the stored time, so the order of reads and clock moves
 * matters.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/data/MemoryPrefs.h"
#include "engine/data/Prefs.h"
#include "engine/data/ScopedNowOverride.h"
#include "engine/platform/DeviceInfo.h"
#include "save/SaveData.h"
#include "support/TestServices.h"

namespace {

using eng::DateTime;
using eng::TimeSpan;

// What the backup text carries after the economy fields for a player with no statistics yet: the totals,
// the daily record and an empty per-stage list.
constexpr const char* kNoStatistics = "_0.0.0.0.0.0.0_0.0.0.0.0.0.0_";

// Only the language is overridden; the other overrides keep their defaults.
eng::DesktopDeviceInfo::Overrides DeviceLanguage(const char* language) {
    eng::DesktopDeviceInfo::Overrides overrides;
    overrides.systemLanguage = language;
    return overrides;
}

class SaveDataTest : public ::testing::Test {
  protected:
    TestServices services;

    void SetUp() override { eng::Prefs::SetCurrent(std::make_shared<eng::MemoryPrefs>()); }
    void TearDown() override {
        eng::Prefs::SetCurrent(nullptr);
        // The override is global too, and left in place it would freeze the clock for the tests
        // that run later.
        DateTime::SetNowOverride(std::nullopt);
    }
};

TEST_F(SaveDataTest, FreshInstallDefaults) {
    EXPECT_EQ(SaveData::Diamond(), 0);
    EXPECT_EQ(SaveData::ItemShuffle(), 1);
    EXPECT_EQ(SaveData::ItemHint(), 1);
    EXPECT_EQ(SaveData::ItemStop(), 1);
    EXPECT_EQ(SaveData::Life(), 5);
    EXPECT_TRUE(SaveData::Notice());
    EXPECT_EQ(SaveData::TimeOutSeconds(), 10);
    EXPECT_EQ(SaveData::NoticeReturnTime(), 432000);
    EXPECT_EQ(SaveData::StartVideoGiftCountMax(), 10);
    EXPECT_EQ(SaveData::InterstitialStageNumber(), 1);
    EXPECT_EQ(SaveData::RotationAutoReset(), 1);
    EXPECT_EQ(SaveData::BGMSwitch(), 1);
    EXPECT_EQ(SaveData::LifeDateTime(), DateTime::MinValue());
    // The economy takes twelve fields, and the three after the 5 lives are empty here. The ninth
    // field holds the login bonus date once one is set, as the round-trip test shows.
    EXPECT_EQ(SaveData::ToServerData(), std::string("0_1_1_1_0_5____0_0_0") + kNoStatistics);
}

TEST_F(SaveDataTest, FirstLanguageFollowsTheDevice) {
    const std::pair<const char*, int> cases[] = {{"Korean", 1}, {"Japanese", 0}, {"English", 0}};
    for (auto [device, expected] : cases) {
        // Each case needs a new store, because the first read saves the language and a later case
        // would get that saved value.
        eng::Prefs::SetCurrent(std::make_shared<eng::MemoryPrefs>());
        services.FixDevice(DeviceLanguage(device));
        EXPECT_EQ(SaveData::Language(), expected) << device;
        services.FixDevice(DeviceLanguage("Korean"));
        EXPECT_EQ(SaveData::Language(), expected) << "stored on first read, not read again from the device";
    }
}

TEST_F(SaveDataTest, StarRecordNeverGoesDown) {
    EXPECT_EQ(SaveData::GetStar(5), 0);
    EXPECT_EQ(SaveData::GetLastClearStage(), 0);
    EXPECT_EQ(SaveData::GetAllStar(), 0);
    struct Step {
        int stage, stars;
        const char* record;
    };
    // The record is a text with one digit per stage, padded with zeroes: 2 stars on stage 4 give
    // 0002, then 3 on stage 2 give 0302. The next two steps offer fewer stars than are stored and
    // change nothing. The final 3302 adds up to 3 + 3 + 0 + 2 = 8.
    const Step steps[] = {{4, 2, "0002"}, {2, 3, "0302"}, {4, 1, "0302"}, {2, 1, "0302"}, {1, 3, "3302"}};
    for (const Step& step : steps) {
        SaveData::SetStar(step.stage, step.stars);
        EXPECT_EQ(SaveData::StarData(), step.record) << step.stage << " " << step.stars;
    }
    EXPECT_EQ(SaveData::GetAllStar(), 8);
    // SetStarData replaces the whole text without the never-lower rule, so stage 4 loses its stars
    // here. The last cleared stage is then the last non-zero digit, the second.
    SaveData::SetStarData("3300");
    EXPECT_EQ(SaveData::GetLastClearStage(), 2);
}

TEST_F(SaveDataTest, ReleaseStageListSkipsJunkAndAddsOnce) {
    SaveData::SetReleaseStageList({});
    // The key is written directly to put an entry in the list that is not a number.
    eng::Prefs::Current().SetString("SaveData.ReleaseStageKey", "12,x,30");
    EXPECT_EQ(SaveData::ReleaseStage(), (std::vector<int>{12, 30}));
    EXPECT_TRUE(SaveData::CheckReleaseStage(30));
    EXPECT_FALSE(SaveData::CheckReleaseStage(7));
    // Stage 12 is already listed, so nothing is written and even the junk entry stays in the
    // stored text. Adding 7 below writes the parsed list back, which drops the x and puts the new
    // stage at the end, unsorted.
    SaveData::SetReleaseStage(12);
    EXPECT_EQ(eng::Prefs::Current().GetString("SaveData.ReleaseStageKey"), "12,x,30");
    SaveData::SetReleaseStage(7);
    EXPECT_EQ(eng::Prefs::Current().GetString("SaveData.ReleaseStageKey"), "12,30,7");
}

TEST_F(SaveDataTest, BackupTextRoundTripsAndRestoreToleratesOddTexts) {
    DateTime bonus(2026, 12, 20);
    SaveData::SetDiamond(120);
    SaveData::SetItemHint(2);
    SaveData::SetItemStop(0);
    SaveData::SetLoginBonusGetDate(bonus);
    SaveData::SetContinuousLogin(3);
    SaveData::SetTotalLogin(10);
    SaveData::SetFirstLoginAction(1);
    std::string text = SaveData::ToServerData();
    EXPECT_EQ(text, "120_1_2_0_0_5___" + std::to_string(bonus.Ticks()) + "_3_10_1" + kNoStatistics);

    eng::Prefs::SetCurrent(std::make_shared<eng::MemoryPrefs>());
    SaveData::Restore(text);
    EXPECT_EQ(SaveData::ToServerData(), text);
    EXPECT_EQ(SaveData::LoginBonusGetDate(), bonus);

    struct Case {
        const char* text;
        int diamond, shuffle;
    };
    // A missing or empty field keeps the device's value: "50" leaves the shuffle count at 1, and
    // "_3" leaves the diamonds at 120. Text that is present but not a number, as in "abc", reads
    // as 0. The last case must stay last, because the check after the loop reads what it stored:
    // its twelfth field is 1, and the two 99s lie beyond the economy.
    const Case cases[] = {
        {"50", 50, 1}, {"_3", 120, 3}, {"abc", 0, 1}, {"7_8_9_9_9_9___0_1_1_1_99_99", 7, 8}};
    for (const Case& test : cases) {
        eng::Prefs::SetCurrent(std::make_shared<eng::MemoryPrefs>());
        SaveData::SetDiamond(120);
        SaveData::Restore(test.text);
        EXPECT_EQ(SaveData::Diamond(), test.diamond) << test.text;
        EXPECT_EQ(SaveData::ItemShuffle(), test.shuffle) << test.text;
    }
    EXPECT_EQ(SaveData::FirstLoginAction(), 1) << "the economy reads twelve fields; the statistics follow";
}

TEST_F(SaveDataTest, ConvertDateTimeRejectsWhatIsNotATickCount) {
    EXPECT_EQ(SaveData::ConvertDateTime("636000000000000000").Ticks(), 636000000000000000);
    // The whole text must be a tick count in range. The twenty-digit number does not fit in 64
    // bits, 3155378976000000000 is one tick past the end of the year 9999, and "12 " fails on its
    // trailing space.
    for (const char* bad : {"", "abc", "-5", "99999999999999999999", "3155378976000000000", "12 "}) {
        EXPECT_EQ(SaveData::ConvertDateTime(bad), DateTime::MinValue()) << bad;
    }
}

TEST_F(SaveDataTest, LivesRefillEveryHalfHourUpToFive) {
    DateTime start(2026, 12, 23, 9, 0, 0);
    DateTime::SetNowOverride(start);
    SaveData::AddLife(-1);
    EXPECT_EQ(SaveData::GetLife(), 4);
    EXPECT_EQ(SaveData::LifeDateTime(), start) << "the clock starts when the count drops below full";
    DateTime::SetNowOverride(start.AddSeconds(29 * 60 + 59));
    EXPECT_EQ(SaveData::GetLife(), 4);
    EXPECT_EQ(SaveData::GetLifeRecoveryRestTime(), 1);
    DateTime::SetNowOverride(start.AddSeconds(30 * 60));
    EXPECT_EQ(SaveData::GetLife(), 5);

    struct Case {
        int lives, minutes, expected, restAfter;
    };
    // With 2 lives, 95 minutes hold three full periods and give 5, while 75 minutes hold two and
    // give 4. The 15 minutes left over are not carried on: GetLife restarts the clock at the read,
    // so a full 1800 seconds remain. With no full period the clock is left alone, and 10 minutes
    // leave 1800 - 600 = 1200. GetLife has to be called before the rest time for these figures to
    // hold.
    const Case cases[] = {{2, 95, 5, 1800}, {2, 75, 4, 1800}, {0, 10, 0, 1200}};
    for (const Case& test : cases) {
        SaveData::SetLife(test.lives);
        SaveData::SetLifeDateTime(start);
        DateTime::SetNowOverride(start.AddMinutes(test.minutes));
        EXPECT_EQ(SaveData::GetLife(), test.expected) << test.lives << " lives, " << test.minutes << " min";
        EXPECT_EQ(SaveData::GetLifeRecoveryRestTime(), test.restAfter)
            << "the next period counts from the read";
    }
}

TEST_F(SaveDataTest, LifeCountHasNoUpperBoundButNeverGoesNegative) {
    SaveData::SetLife(3);
    // Starting the refill clock now keeps a refill from mixing with the count under test.
    SaveData::SetLifeDateTime(DateTime::Now());
    // Five is the limit for refills only: 3 + 5 stays at 8 when read. Taking 3 from 2 further down
    // stops at 0.
    SaveData::AddLife(5);
    EXPECT_EQ(SaveData::GetLife(), 8);
    SaveData::SetLife(2);
    SaveData::SetLifeDateTime(DateTime::Now());
    SaveData::AddLife(-3);
    EXPECT_EQ(SaveData::Life(), 0);
    // A never-set refill clock counts as a very long time.
    SaveData::SetLife(1);
    eng::Prefs::Current().DeleteKey("SaveData.LifeDateTimeKey");
    EXPECT_EQ(SaveData::GetLife(), 5);
}

// A clock set back (or a time stored by a wrong clock) must not stall the refill or the video for as
// long as the clock was off: a stored time later than now counts as now.
TEST_F(SaveDataTest, AStoredTimeLaterThanNowCountsAsNow) {
    DateTime now(2026, 12, 23, 12, 0, 0);
    DateTime::SetNowOverride(now);
    SaveData::SetLife(2);
    SaveData::SetLifeDateTime(now.AddDays(1));
    // This read also moves the stored time back to now. Without that, the time would still lie
    // ahead half an hour later and the count would stay at 2.
    EXPECT_EQ(SaveData::GetLife(), 2) << "no refill for the time the clock was off";
    EXPECT_EQ(SaveData::GetLifeRecoveryRestTime(), 1800);
    DateTime::SetNowOverride(now.AddSeconds(1800));
    EXPECT_EQ(SaveData::GetLife(), 3) << "the next life comes 30 minutes after the clock went back";

    EXPECT_EQ(SaveData::GetLifeMovieRestTime(), 0) << "a fresh install may take a video life at once";
    SaveData::SetLifeMovieDateTime(now);
    DateTime::SetNowOverride(now.AddSeconds(1));
    EXPECT_EQ(SaveData::GetLifeMovieRestTime(), 21599);
    DateTime::SetNowOverride(now.AddHours(6));
    EXPECT_EQ(SaveData::GetLifeMovieRestTime(), 0);

    // The clock now stands six hours after the start and the stored time eighteen hours ahead of
    // it. The first read brings the stored time back to the clock, so six hours later, at twelve,
    // the wait is over.
    SaveData::SetLifeMovieDateTime(now.AddDays(1));
    EXPECT_EQ(SaveData::GetLifeMovieRestTime(), 21600) << "at most the six hours of one cool-down";
    DateTime::SetNowOverride(now.AddHours(12));
    EXPECT_EQ(SaveData::GetLifeMovieRestTime(), 0);
}

TEST_F(SaveDataTest, LanguageStartsThroughTheLocalization) {
    std::string started;
    // The first hook lists the languages and the second starts one. SetLanguage with a number
    // stores an index into that list, and SetLanguage without one starts the language found there.
    SaveData::SetLocalizationHooks({[] {
                                        return std::vector<std::string>{"Japanese", "Korean"};
                                    },
                                    [&](const std::string& language) { started = language; }});
    SaveData::SetLanguage(1);
    SaveData::SetLanguage();
    EXPECT_EQ(started, "Korean");
    SaveData::SetLanguage(5);
    SaveData::SetLanguage();
    EXPECT_EQ(started, "Japanese") << "an index past the list starts in Japanese";
    // The hooks outlive the test, and the second refers to the local variable started, so they
    // must be cleared before it goes out of scope.
    SaveData::SetLocalizationHooks({});
}

}  // namespace
