/*
 * Checks how DailyDeal turns a calendar date into a day number, and that number with the size of
 * the layout table into a stage and a seed. The tests cover the same day at different hours, a
 * whole year of consecutive days, dates written back as text, and tables too small for the usual
 * choice.
 */
#include <gtest/gtest.h>

#include <set>

#include "board/DailyDeal.h"
#include "engine/data/DateTime.h"

namespace {

// The fixed time of day has no effect on the result, as the first test shows.
int DayOf(int year, int month, int day) {
    return DailyDeal::DayOf(*eng::DateTime::TryCreate(year, month, day, 13, 45));
}

TEST(DailyDealTest, OneDayGivesOneDealWhateverTheHour) {
    const DailyDeal morning =
        DailyDeal::ForDay(DailyDeal::DayOf(*eng::DateTime::TryCreate(2026, 12, 24, 0, 0)), 200);
    const DailyDeal night =
        DailyDeal::ForDay(DailyDeal::DayOf(*eng::DateTime::TryCreate(2026, 12, 24, 23, 59)), 200);
    EXPECT_EQ(morning.day, night.day);
    EXPECT_EQ(morning.stage, night.stage);
    EXPECT_EQ(morning.seed, night.seed);
    EXPECT_EQ(DailyDeal::DateText(morning.day), "2026-12-24");
}

TEST(DailyDealTest, EachDayOfAYearGetsItsOwnSeedAndALayoutPastTheTeachingStages) {
    const int first = DayOf(2027, 1, 1);
    std::set<std::uint32_t> seeds;
    std::set<int> layouts;
    int sameAsTheDayBefore = 0;
    // Stages here are expected to start at FirstLayout, so 0 cannot count as a repeat on the first
    // day.
    int previous = 0;
    for (int day = first; day < first + 365; ++day) {
        const DailyDeal deal = DailyDeal::ForDay(day, 200);
        EXPECT_GE(deal.stage, DailyDeal::FirstLayout) << DailyDeal::DateText(day);
        EXPECT_LE(deal.stage, 200) << DailyDeal::DateText(day);
        seeds.insert(deal.seed);
        layouts.insert(deal.stage);
        if (deal.stage == previous) ++sameAsTheDayBefore;
        previous = deal.stage;
    }
    EXPECT_EQ(seeds.size(), 365u);
    // 180 layouts to draw from: a year of days reaches most of them, and a layout seldom comes twice running.
    EXPECT_GT(layouts.size(), 120u);
    EXPECT_LT(sameAsTheDayBefore, 10);
}

TEST(DailyDealTest, DatesReadBackAndSmallTablesStillGiveALayout) {
    const struct {
        int year, month, day;
        const char* text;
    } dates[] = {{2024, 2, 29, "2024-02-29"}, {2026, 1, 1, "2026-01-01"}, {2099, 12, 31, "2099-12-31"}};
    for (const auto& date : dates)
        EXPECT_EQ(DailyDeal::DateText(DayOf(date.year, date.month, date.day)), date.text);
    // Day numbers run on without a gap over the end of a month; 2026 is not a leap year.
    EXPECT_EQ(DayOf(2026, 3, 1) - DayOf(2026, 2, 28), 1);

    // Such short tables hold nothing past the teaching stages, so the stage only has to lie
    // between 1 and count.
    for (int count : {1, 5, 20}) {
        const DailyDeal deal = DailyDeal::ForDay(DayOf(2026, 6, 1), count);
        EXPECT_GE(deal.stage, 1) << count;
        EXPECT_LE(deal.stage, count) << count;
    }
    EXPECT_EQ(DailyDeal::ForDay(DayOf(2026, 6, 1), 0).stage, 0) << "no table, no layout";
}

}  // namespace
