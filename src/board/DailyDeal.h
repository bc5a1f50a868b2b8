#pragma once

#include <cstdint>
#include <string>

namespace eng {
class DateTime;
}

// The daily challenge's deal for a calendar day: which stage layout is played and the seed the faces are
// dealt from, both drawn from a hash of the day alone, so every player gets the same deal on the same
// day and the next day brings another.
struct DailyDeal {
    // The layouts the daily draws from start after the first page of teaching stages.
    static constexpr int FirstLayout = 21;

    // Whole days since the calendar's first day (as the date-time's ticks count them).
    int day = 0;
    int stage = 0;
    std::uint32_t seed = 0;

    // The deal of a day, with layouts 1..stageCount to draw from (0 when there is none).
    static DailyDeal ForDay(int day, int stageCount);
    static int DayOf(const eng::DateTime& date);
    // The day as "yyyy-MM-dd".
    static std::string DateText(int day);
};
