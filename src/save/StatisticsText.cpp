/*
 * Turns lists of whole numbers into separator-joined text and back. Split cuts the text with
 * Pieces and parses piece by piece, so position alone tells the numbers apart: what Join wrote
 * must be read in the same order and with the same separator.
 */
#include "save/StatisticsText.h"

#include <algorithm>
#include <charconv>

std::string StatisticsText::Join(const std::vector<int>& numbers, char separator) {
    std::string text;
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (i) text += separator;
        text += std::to_string(numbers[i]);
    }
    return text;
}

std::vector<std::string_view> StatisticsText::Pieces(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        pieces.push_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return pieces;
        // May equal the text's length after a trailing separator; substr then gives an empty last
        // piece, so "4," makes two pieces.
        start = at + 1;
    }
}

std::vector<int> StatisticsText::Split(std::string_view text, char separator, size_t count, int cap) {
    std::vector<int> numbers(count, 0);
    const std::vector<std::string_view> pieces = Pieces(text, separator);
    for (size_t i = 0; i < count && i < pieces.size(); ++i) {
        long long value = 0;
        const char* end = pieces[i].data() + pieces[i].size();
        auto [ptr, error] = std::from_chars(pieces[i].data(), end, value);
        // The whole piece must be a number. With a cap of 99, "7,x,250" split into four gives 7,
        // 0, 99, 0.
        if (error != std::errc() || ptr != end) continue;
        numbers[i] = static_cast<int>(std::clamp<long long>(value, 0, cap));
    }
    return numbers;
}
