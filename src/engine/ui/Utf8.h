#pragma once

#include <string>
#include <string_view>

namespace eng {

// Conversions between UTF-8 text and code points. Malformed bytes become U+FFFD, so text from the
// keyboard, the clipboard or a file can never break the editor.
class Utf8 {
  public:
    static std::u32string Decode(std::string_view text);
    static std::string Encode(std::u32string_view codePoints);
    static void Append(std::string& out, char32_t codePoint);
    // Number of code points.
    static size_t Length(std::string_view text);
};

}  // namespace eng
