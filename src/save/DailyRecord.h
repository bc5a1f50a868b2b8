#pragma once

#include <string>
#include <string_view>

// The daily challenge's own record, kept apart from the stages' statistics: its games played and
// cleared, the best time left on any day and on the latest day cleared, and the streak of calendar days
// in a row with a clear. Days are whole days counted from the calendar's first (DateTime ticks / day).
class DailyRecord {
  public:
    static constexpr int DayCap = 9'999'999;

    static void RecordClear(int day, int secondsLeft);
    static void RecordLoss(int day);

    static int Played();
    static int Cleared();
    // The most seconds left on a cleared daily, on any day; 0 before the first clear.
    static int BestLeft();
    // The most seconds left on the day's daily, or -1 when that day has no clear.
    static int BestLeftOn(int day);
    // Days in a row with a clear up to `today`: the streak still counts on the day after its last clear,
    // and is 0 once a whole day has passed without one.
    static int Streak(int today);
    static int BestStreak();
    static int LastClearDay();

    // Everything in the backup's form, and its restore (pieces that do not read give zero).
    static std::string Text();
    static void Restore(std::string_view text);
};
