/*
 * Builds display strings: one routine fills numbered placeholders in a pattern, the other pads
 * numbers to two digits.
 */
#include "uikit/TextFormat.h"

std::string TextFormat::Apply(std::string_view pattern, const std::vector<std::string>& values) {
    std::string out;
    out.reserve(pattern.size());
    size_t i = 0;
    while (i < pattern.size()) {
        size_t close = pattern[i] == '{' ? pattern.find('}', i) : std::string_view::npos;
        if (close != std::string_view::npos && close > i + 1) {
            std::string_view digits = pattern.substr(i + 1, close - i - 1);
            bool numeric = digits.find_first_not_of("0123456789") == std::string_view::npos;
            if (numeric) {
                size_t index = std::stoul(std::string(digits));
                if (index < values.size()) {
                    // Values go straight to the output, so braces inside them are not expanded.
                    out += values[index];
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only one character is copied when nothing was filled, so a later placeholder is still
        // found: "{a{0}" with "7" gives "{a7".
        out += pattern[i++];
    }
    return out;
}

// The sign is added after padding, so -5 becomes "-05".
std::string TextFormat::TwoDigits(int value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}
