/*
 * Derives a day's seed and stage by hashing the day number, and converts between dates and day
 * numbers.
 */
#include "board/DailyDeal.h"

#include <cstdio>

#include "engine/data/DateTime.h"

namespace {

// SplitMix64's finaliser: every bit of the day reaches every bit of the result.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

}  // namespace

DailyDeal DailyDeal::ForDay(int day, int stageCount) {
    DailyDeal deal;
    deal.day = day;
    const std::uint64_t hash = Mix(static_cast<std::uint64_t>(day) ^ 0xD417D417ull);
    deal.seed = static_cast<std::uint32_t>(hash >> 32);
    // Without layouts the stage stays 0, though the seed is set.
    if (stageCount <= 0) return deal;
    // With 100 stages, 80 choices give stages 21 to 100; with 5, the draw is from 1 to 5.
    const int first = stageCount >= FirstLayout ? FirstLayout : 1;
    const int choices = stageCount - first + 1;
    deal.stage = first + static_cast<int>(Mix(hash) % static_cast<std::uint64_t>(choices));
    return deal;
}

int DailyDeal::DayOf(const eng::DateTime& date) {
    // Integer division drops the time of day, so all moments of one date give the same number.
    return static_cast<int>(date.Ticks() / eng::TimeSpan::TicksPerDay);
}

std::string DailyDeal::DateText(int day) {
    const eng::DateTime date =
        eng::DateTime::FromTicks(static_cast<std::int64_t>(day) * eng::TimeSpan::TicksPerDay);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.Year(), date.Month(), date.Day());
    return text;
}
