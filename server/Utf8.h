#pragma once

#include <cstddef>
#include <string_view>

namespace bwserver {

// Checks and measures UTF-8 text as it arrives from clients.
class Utf8 {
  public:
    // True when the text is well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
    static bool IsValid(std::string_view text);
    // Number of code points in well-formed text.
    static std::size_t CodePointCount(std::string_view text);
    // True when the text holds a control character other than tab, line feed or carriage return.
    static bool HasControlCharacter(std::string_view text);
};

}  // namespace bwserver
