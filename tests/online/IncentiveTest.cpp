/*
 * Checks the rules that decide whether an incentive entry is shown: skips and intervals, the stop
 * after a followed link, the date window, the language filter and the choice among entries for one
 * spot. A judgment is not a mere query, because it moves counters in the preference store, so the
 * number and order of Judge calls matter in each test. The fixture supplies an empty in-memory
 * store and a fixed device language, and entries start from a common active template that each
 * test changes where needed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/DateTime.h"
#include "engine/data/MemoryPrefs.h"
#include "engine/data/Prefs.h"
#include "engine/platform/DeviceInfo.h"
#include "online/Incentive.h"
#include "support/TestServices.h"

namespace {

using Orrin::Incentive;
using Orrin::IncentiveDto;

class IncentiveTest : public ::testing::Test {
  protected:
    TestServices services;

    void SetUp() override {
        eng::Prefs::SetCurrent(std::make_shared<eng::MemoryPrefs>());
        services.FixDevice({.systemLanguage = "Japanese"});
    }
    // The clock override is global, so it is lifted after each test even though just one of them
    // sets it.
    void TearDown() override { eng::DateTime::SetNowOverride(std::nullopt); }
    static IncentiveDto Entry(int id, int spot = 1) {
        IncentiveDto entry;
        entry.id = id;
        entry.spot = spot;
        entry.active = true;
        entry.url = "https://example.test/" + std::to_string(id);
        return entry;
    }
    // The outcome of `count` judgments in a row.
    static std::vector<bool> Judgments(const IncentiveDto& entry, int count) {
        std::vector<bool> shown;
        for (int i = 0; i < count; ++i) shown.push_back(Incentive::Judge(&entry));
        return shown;
    }
};

// Records each judgment it hears.
struct Listener : Orrin::IIncentiveEvent {
    // Keeps the outcomes in order, so a test can check both how often it was told and what it was
    // told.
    std::vector<bool> heard;
    void OnJudge(bool judge, Orrin::IncentiveController*) override { heard.push_back(judge); }
};

TEST_F(IncentiveTest, InitialSkipsAndIntervalsFollowTheirCounters) {
    struct Case {
        const char* name;
        int firstView;
        int interval;
        std::vector<bool> expected;
    };
    // firstView is the number of judgments skipped at the start and interval the number skipped
    // between two showings; -1 shows the entry once. With firstView 1 and interval 1 the results
    // are skip, show, skip, show, skip. With firstView 0 and interval 2 the entry shows at
    // judgments 1, 4 and 7.
    const std::vector<Case> cases = {
        {"every time after two skips", 2, 0, {false, false, true, true, true}},
        {"every third time", 0, 2, {true, false, false, true, false, false, true, false}},
        {"only once", 0, -1, {true, false, false, false}},
        {"once after a skip", 1, -1, {false, true, false, false}},
        {"skips then every second time", 1, 1, {false, true, false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one entry id and spot and therefore the same counter keys, so each needs
        // an empty store.
        eng::Prefs::SetCurrent(std::make_shared<eng::MemoryPrefs>());
        IncentiveDto entry = Entry(7);
        entry.firstView = c.firstView;
        entry.interval = c.interval;
        EXPECT_EQ(Judgments(entry, static_cast<int>(c.expected.size())), c.expected);
    }
}

TEST_F(IncentiveTest, CountersAreKeptPerEntryInTheStore) {
    IncentiveDto entry = Entry(3, 9);
    entry.firstView = 1;
    EXPECT_FALSE(Incentive::Judge(&entry));
    // The literal key pins the format in which counters are saved. A changed format would lose the
    // counters already stored under the old one and start those entries afresh.
    EXPECT_EQ(eng::Prefs::Current().GetInt("Orrin.Incentive.IncentiveDto.Judge.,id:3,spot:9.firstViewKey"),
              1);
    EXPECT_EQ(Incentive::GetKey(entry, ""), "Orrin.Incentive.IncentiveDto.Judge.,id:3,spot:9");
    // Another entry has its own counters.
    IncentiveDto other = Entry(4, 9);
    other.firstView = 1;
    EXPECT_FALSE(Incentive::Judge(&other));
    // The first judgment used up this entry's single skip, so it shows now; judging the other
    // entry in between has not touched that count.
    EXPECT_TRUE(Incentive::Judge(&entry));
}

TEST_F(IncentiveTest, FollowingTheLinkStopsALastEntryForGood) {
    IncentiveDto entry = Entry(5);
    entry.last = true;
    EXPECT_TRUE(Incentive::Judge(&entry));
    EXPECT_TRUE(Incentive::Judge(&entry));  // declining leaves it showing
    // This stands for the player following the link. Before it the entry shows at each judgment,
    // afterwards at none.
    Incentive::Last(entry);
    EXPECT_EQ(Judgments(entry, 3), (std::vector<bool>{false, false, false}));

    // Without the last flag the same call has no such effect, and the entry goes on showing.
    IncentiveDto notLast = Entry(6);
    Incentive::Last(notLast);
    EXPECT_TRUE(Incentive::Judge(&notLast));
}

TEST_F(IncentiveTest, InactiveNullAndOutOfDateEntriesNeverShowNorCount) {
    // The fixed time lies before the start of future, after the end of past and between the two
    // limits of inside, so the dates alone decide those three.
    eng::DateTime::SetNowOverride(*eng::DateTime::TryCreate(2026, 6, 15, 12));
    IncentiveDto inactive = Entry(1);
    inactive.active = false;
    // With a skip still open, a counted judgment would leave 1 in the store. The 0 read back below
    // shows that inactive entries are turned away before any counting.
    inactive.firstView = 1;
    IncentiveDto future = Entry(2);
    future.start = "2026-07-01 00:00:00";
    IncentiveDto past = Entry(3);
    past.end = "2026-06-01 00:00:00";
    IncentiveDto inside = Entry(4);
    inside.start = "2026-06-01 00:00:00";
    inside.end = "2026-07-01 00:00:00";
    EXPECT_FALSE(Incentive::Judge(nullptr));
    EXPECT_FALSE(Incentive::Judge(&inactive));
    EXPECT_EQ(eng::Prefs::Current().GetInt(Incentive::GetKey(inactive, "firstViewKey")), 0);
    EXPECT_FALSE(Incentive::Judge(&future));
    EXPECT_FALSE(Incentive::Judge(&past));
    EXPECT_TRUE(Incentive::Judge(&inside));
}

TEST_F(IncentiveTest, LanguageFilterIncludesExcludesAndIgnoresCaseAndSpaces) {
    struct Case {
        const char* filter;
        const char* device;
        bool shown;
    };
    // A leading ! excludes a language, and empty items between commas are ignored. With exclusions
    // alone, any language not named passes, so "!english,,!korean" admits Japanese. Once a plain
    // name is present the device must match one, so "!english,korean" refuses Japanese.
    const Case cases[] = {
        {"", "Japanese", true},
        {"!Japanese", "Japanese", false},
        {"!Japanese", "Korean", true},
        {"English,Korean", "English", true},
        {"English,Korean", "Korean", true},
        {"English,Korean", "Japanese", false},
        {" KOREAN\xE3\x80\x80, english ", "Korean", true},
        {"!english,,!korean", "Japanese", true},
        {"!english,korean", "Japanese", false},
        {",", "Japanese", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.filter) + " on " + c.device);
        IncentiveDto entry = Entry(1);
        entry.language = c.filter;
        // The filter is tested by itself and again through Judge, which takes the language from
        // the device instead of an argument.
        EXPECT_EQ(entry.JudgeLanguage(c.device), c.shown);
        services.FixDevice({.systemLanguage = c.device});
        EXPECT_EQ(Incentive::Judge(&entry), c.shown);
    }
}

TEST_F(IncentiveTest, SpotJudgmentPicksTheHighestIdAndCountsEveryCandidate) {
    Incentive incentive;
    IncentiveDto low = Entry(2);
    // An entry shown once leaves a mark in the store when judged, which is how the checks below
    // tell whether this one and elsewhere were looked at.
    low.interval = -1;
    IncentiveDto high = Entry(8);
    IncentiveDto elsewhere = Entry(9, 2);
    elsewhere.interval = -1;
    IncentiveDto korean = Entry(10);
    korean.language = "Korean";
    // The entries are passed unsorted, and the highest id must come to the front for the selection
    // to work down from it.
    incentive.SetList({low, elsewhere, high, korean});
    ASSERT_EQ(incentive.IncentiveDtoList.front().id, 10);

    Listener listener;
    std::vector<Orrin::IIncentiveEvent*> events = {nullptr, &listener};
    std::optional<IncentiveDto> entry;
    // Spot 1 has the entries 10, 8 and 2. The device is set to Japanese, so 10 falls to its Korean
    // filter and 8 is the highest that may show.
    EXPECT_TRUE(incentive.Judge(1, entry, events, nullptr));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->id, 8);
    // The null listener has been removed from the caller's own vector, which leaves one.
    EXPECT_EQ(events.size(), 1u);
    // The lower entry was judged too: its once-only showing is spent.
    EXPECT_EQ(eng::Prefs::Current().GetInt(Incentive::GetKey(low, "intervalKey")), -2);
    // An entry for another spot is not judged at all, so its counter is untouched.
    EXPECT_EQ(eng::Prefs::Current().GetInt(Incentive::GetKey(elsewhere, "intervalKey")), 0);

    Incentive empty;
    // An empty list clears the entry left from the previous call and still tells the listener,
    // which has therefore heard true and then false.
    EXPECT_FALSE(empty.Judge(1, entry, events, nullptr));
    EXPECT_FALSE(entry);
    EXPECT_EQ(listener.heard, (std::vector<bool>{true, false}));
}

}  // namespace
