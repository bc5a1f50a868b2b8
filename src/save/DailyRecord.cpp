/*
 * Keeps the daily challenge's figures as separate integers in the preferences, clamped to their
 * range on both reading and writing. A finished game goes through RecordClear or RecordLoss, which
 * update the keys and flush once at the end. The streak is stored as of the last clear day, and
 * Streak judges at reading time whether it still holds. Text and Restore carry the same seven
 * numbers in the same order.
 */
#include "save/DailyRecord.h"

#include <algorithm>

#include "engine/data/Prefs.h"
#include "save/PlayStatistics.h"
#include "save/StatisticsText.h"

namespace {

constexpr const char* kPlayedKey = "Daily.Played";
constexpr const char* kClearedKey = "Daily.Cleared";
constexpr const char* kBestKey = "Daily.BestLeft";
constexpr const char* kLastClearDayKey = "Daily.LastClearDay";
constexpr const char* kStreakKey = "Daily.Streak";
constexpr const char* kBestStreakKey = "Daily.BestStreak";
constexpr const char* kLastBestKey = "Daily.LastClearBestLeft";

eng::Prefs& Store() {
    return eng::Prefs::Current();
}

int Read(const char* key, int cap) {
    return std::clamp(Store().GetInt(key, 0), 0, cap);
}

void Write(const char* key, int value, int cap) {
    Store().SetInt(key, std::clamp(value, 0, cap));
}

constexpr int kCount = PlayStatistics::CountCap;
constexpr int kSeconds = PlayStatistics::SecondsCap;

}  // namespace

void DailyRecord::RecordClear(int day, int secondsLeft) {
    const int left = std::clamp(secondsLeft, 0, kSeconds);
    Write(kPlayedKey, Played() + 1, kCount);
    Write(kClearedKey, Cleared() + 1, kCount);
    Write(kBestKey, std::max(BestLeft(), left), kSeconds);
    // Read before the key is overwritten below, since the streak depends on the previous clear
    // day. A clear for a day earlier than this one adds to the totals and BestLeft only.
    const int last = LastClearDay();
    if (day == last) {
        // A repeat clear of the same day can raise that day's best but leaves the streak alone.
        Write(kLastBestKey, std::max(Read(kLastBestKey, kSeconds), left), kSeconds);
    } else if (day > last) {
        // A clear on the next day carries the streak on; a later one starts it again.
        const int streak = last > 0 && day == last + 1 ? Read(kStreakKey, kCount) + 1 : 1;
        // With last clear day 100 and streak 3, a clear on day 101 stores 4, while one on day 103
        // stores 1.
        Write(kStreakKey, streak, kCount);
        Write(kBestStreakKey, std::max(streak, BestStreak()), kCount);
        Write(kLastClearDayKey, day, DayCap);
        Write(kLastBestKey, left, kSeconds);
    }
    Store().Flush();
}

void DailyRecord::RecordLoss(int) {
    Write(kPlayedKey, Played() + 1, kCount);
    Store().Flush();
}

int DailyRecord::Played() {
    return Read(kPlayedKey, kCount);
}
int DailyRecord::Cleared() {
    return std::min(Read(kClearedKey, kCount), Played());
}
int DailyRecord::BestLeft() {
    return Read(kBestKey, kSeconds);
}
int DailyRecord::BestLeftOn(int day) {
    // Day 0 stands for no clear yet, so it must not match a LastClearDay of 0.
    return day > 0 && day == LastClearDay() ? Read(kLastBestKey, kSeconds) : -1;
}
int DailyRecord::Streak(int today) {
    const int last = LastClearDay();
    // With last clear day 100, today 100 or 101 gives the stored streak and 102 gives 0.
    if (last <= 0 || today > last + 1) return 0;
    return Read(kStreakKey, kCount);
}
int DailyRecord::BestStreak() {
    return Read(kBestStreakKey, kCount);
}
int DailyRecord::LastClearDay() {
    return Read(kLastClearDayKey, DayCap);
}

std::string DailyRecord::Text() {
    return StatisticsText::Join({Played(), Cleared(), BestLeft(), LastClearDay(), Read(kStreakKey, kCount),
                                 BestStreak(), Read(kLastBestKey, kSeconds)},
                                '.');
}

void DailyRecord::Restore(std::string_view text) {
    // Split gets the widest cap, the day's; Write then narrows each number to its own range.
    const std::vector<int> n = StatisticsText::Split(text, '.', 7, DayCap);
    Write(kPlayedKey, n[0], kCount);
    Write(kClearedKey, n[1], kCount);
    Write(kBestKey, n[2], kSeconds);
    Write(kLastClearDayKey, n[3], DayCap);
    Write(kStreakKey, n[4], kCount);
    Write(kBestStreakKey, n[5], kCount);
    Write(kLastBestKey, n[6], kSeconds);
}
