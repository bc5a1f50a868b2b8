/*
 * Converts between Unix seconds and fixed-width date-time text, with the process's time zone
 * deciding both directions. Formatting splits the seconds into calendar parts and prints them.
 * Parsing checks the layout, the digits and the ranges before mktime turns the parts back into
 * seconds, and bad text gives nullopt rather than an exception.
 */
#include "server/DateTimeText.h"

#include <cstdio>
#include <ctime>

namespace bwserver {
namespace {

std::tm LocalTime(std::int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm parts{};
    localtime_r(&t, &parts);
    return parts;
}

std::string FormatParts(const std::tm& parts) {
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return text;
}

bool AllDigits(std::string_view text) {
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// Has no check of its own: callers must run AllDigits first, and fields of at most four digits
// cannot overflow.
int Number(std::string_view text) {
    int value = 0;
    for (char c : text) value = value * 10 + (c - '0');
    return value;
}

}  // namespace

std::string DateTimeText::Format(std::int64_t unixSeconds) {
    return FormatParts(LocalTime(unixSeconds));
}

std::string DateTimeText::FormatDate(std::int64_t unixSeconds) {
    std::tm parts = LocalTime(unixSeconds);
    // Clearing the clock after the zone conversion gives local midnight: 2024-03-05 17:20:09
    // becomes 2024-03-05 00:00:00.
    parts.tm_hour = parts.tm_min = parts.tm_sec = 0;
    return FormatParts(parts);
}

std::optional<std::int64_t> DateTimeText::Parse(std::string_view text) {
    // yyyy-MM-dd HH:mm:ss
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    std::string_view fields[] = {text.substr(0, 4),  text.substr(5, 2),  text.substr(8, 2),
                                 text.substr(11, 2), text.substr(14, 2), text.substr(17, 2)};
    for (auto field : fields) {
        if (!AllDigits(field)) return std::nullopt;
    }
    std::tm parts{};
    parts.tm_year = Number(fields[0]) - 1900;
    parts.tm_mon = Number(fields[1]) - 1;
    parts.tm_mday = Number(fields[2]);
    parts.tm_hour = Number(fields[3]);
    parts.tm_min = Number(fields[4]);
    parts.tm_sec = Number(fields[5]);
    // Lets mktime decide whether daylight saving applies; 0 would shift summer times by an hour.
    parts.tm_isdst = -1;
    // Month 00 passes here as -1, but mktime turns it into December, so the month comparison below
    // refuses it.
    if (parts.tm_mon > 11 || parts.tm_mday < 1 || parts.tm_mday > 31 || parts.tm_hour > 23 ||
        parts.tm_min > 59 || parts.tm_sec > 59) {
        return std::nullopt;
    }
    // mktime rewrites its argument, so parts keeps the written values for the comparison.
    std::tm checked = parts;
    std::time_t t = std::mktime(&checked);
    if (t == static_cast<std::time_t>(-1) && !(parts.tm_year == 69 && parts.tm_mday == 31))
        return std::nullopt;
    // mktime normalises days such as 02-31; such a date is not a real one.
    if (checked.tm_mday != parts.tm_mday || checked.tm_mon != parts.tm_mon) return std::nullopt;
    return static_cast<std::int64_t>(t);
}

}  // namespace bwserver
