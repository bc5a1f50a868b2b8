#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bwserver {

// The one date-time form on the wire, "yyyy-MM-dd HH:mm:ss" in the server's local time.
class DateTimeText {
  public:
    static std::string Format(std::int64_t unixSeconds);
    // The same day at midnight, in the same form.
    static std::string FormatDate(std::int64_t unixSeconds);
    static std::optional<std::int64_t> Parse(std::string_view text);
};

}  // namespace bwserver
