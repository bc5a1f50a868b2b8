#pragma once

#include <string>
#include <string_view>
#include <vector>

// The small text form the statistics are kept and backed up in: whole numbers joined by one separator,
// read back within a range (a piece that does not read, or is missing, gives zero).
class StatisticsText {
  public:
    static std::string Join(const std::vector<int>& numbers, char separator);
    // Exactly count numbers, each clamped into [0, cap].
    static std::vector<int> Split(std::string_view text, char separator, size_t count, int cap);
    // The pieces of a text between separators (one empty piece for an empty text).
    static std::vector<std::string_view> Pieces(std::string_view text, char separator);
};
