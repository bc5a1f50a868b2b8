#include "online/JsonParameter.h"

#include <charconv>

namespace Orrin::Json {

JsonParameter::JsonParameter(const char* text) {
    if (!text) return;
    kind_ = Kind::Text;
    text_ = text;
}

JsonParameter::JsonParameter(double value) : kind_(Kind::Text) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    text_.assign(buffer, result.ptr);
}

}  // namespace Orrin::Json
