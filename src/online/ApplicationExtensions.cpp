/*
 * Orders two dotted version texts by number. Each text is cut at its dots into views on the
 * caller's characters, then the parts are parsed in pairs and the first unequal pair decides. If
 * no pair differs, the part count breaks the tie, so 1.2 is older than 1.2.0.
 */
#include "online/ApplicationExtensions.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

namespace {

std::vector<std::string_view> SplitAtDots(std::string_view text) {
    std::vector<std::string_view> pieces;
    for (;;) {
        const size_t dot = text.find('.');
        pieces.push_back(text.substr(0, dot));
        if (dot == std::string_view::npos) return pieces;
        text.remove_prefix(dot + 1);
    }
}

// A version part as an integer (surrounding spaces and a leading "+" allowed); nullopt otherwise.
std::optional<long long> PartValue(std::string_view piece) {
    while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
    while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
    // from_chars accepts a leading minus but not a plus, so the plus has to go first.
    if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
    long long value = 0;
    auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // Leftover characters fail the part, so "3b" gives nullopt rather than 3; an empty part and an
    // overflow fail too.
    if (piece.empty() || error != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
    return value;
}

}  // namespace

int ApplicationExtensions::CompareVersion(std::string_view target, std::string_view compare) {
    if (target.empty() || compare.empty()) {
        if (target.empty() && compare.empty()) return 0;
        return target.empty() ? -1 : 1;
    }
    const std::vector<std::string_view> left = SplitAtDots(target);
    const std::vector<std::string_view> right = SplitAtDots(compare);
    const size_t shared = std::min(left.size(), right.size());
    for (size_t i = 0; i < shared; ++i) {
        const std::optional<long long> a = PartValue(left[i]);
        const std::optional<long long> b = PartValue(right[i]);
        // Parsing stops at the first difference: 2.x against 1.0 already gave 1, while 1.x against
        // 1.0 ends here.
        if (!a || !b) return -2;
        if (*a > *b) return 1;
        if (*a < *b) return -1;
    }
    if (left.size() == right.size()) return 0;
    return left.size() > right.size() ? 1 : -1;
}
