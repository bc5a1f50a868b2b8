#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Fills lines of a width with text the way Japanese and Korean readers expect: Japanese may break
// between any two characters, except that no line starts with closing punctuation, a small kana or the
// long-vowel mark and no line ends with an opening bracket; Korean and Latin text break only at the
// spaces between words. A word wider than the whole line is cut between characters as a last resort.
class LineBreaker {
  public:
    // The width of a piece of UTF-8 text, in the same unit as the line width.
    using Measure = std::function<int(std::string_view utf8)>;

    // The lines of the text no wider than maxWidth (a line break in the text always ends a line);
    // spaces at the ends of broken lines are dropped.
    static std::vector<std::string> Lines(std::string_view utf8, int maxWidth, const Measure& measure);
    // The same lines joined with line breaks.
    static std::string Wrap(std::string_view utf8, int maxWidth, const Measure& measure);

    // Whether a line may end after `before` and the next begin with `after`.
    static bool MayBreakBetween(char32_t before, char32_t after);
    static bool CannotStartLine(char32_t c);
    static bool CannotEndLine(char32_t c);
};

}  // namespace eng
