#pragma once

#include <string>
#include <string_view>
#include <vector>

// Fills "{0}", "{1}", ... in a display pattern with the given values, in order; a placeholder without a
// value stays as written.
class TextFormat {
  public:
    static std::string Apply(std::string_view pattern, const std::vector<std::string>& values);
    // Two digits at least, with a leading zero ("05").
    static std::string TwoDigits(int value);
};
