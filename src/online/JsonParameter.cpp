#include "online/JsonParameter.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace Orrin::Json {

JsonParameter::JsonParameter(const char* text) {
    if (!text) return;
    kind_ = Kind::Text;
    text_ = text;
}

JsonParameter::JsonParameter(double value) : kind_(Kind::Text) {
    char buffer[32];
#ifdef __EMSCRIPTEN__
    // The browser toolchain's library has no floating-point to_chars: the shortest %g that reads back
    // as the same value is the same text.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
        if (std::strtod(buffer, nullptr) == value) break;
    }
    text_ = buffer;
#else
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    text_.assign(buffer, result.ptr);
#endif
}

}  // namespace Orrin::Json
