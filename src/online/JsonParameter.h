#pragma once

#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Orrin::Json {

// One entry of a request's flat parameter list (key, value, key, value, ...): null, a text, or an array
// of entries. Values become text as they are made: strings unchanged, integers in decimal, floating
// point in their shortest exact form, booleans as "true"/"false", enumerations by the name an
// EnumName(value) function found next to the enumeration gives (their integer when there is none).
class JsonParameter {
  public:
    JsonParameter() = default;
    JsonParameter(std::nullptr_t) {}
    JsonParameter(const char* text);
    JsonParameter(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}
    JsonParameter(std::string_view text) : kind_(Kind::Text), text_(text) {}
    JsonParameter(bool value) : kind_(Kind::Text), text_(value ? "true" : "false") {}
    template <std::integral I>
    requires(!std::same_as<I, bool>) JsonParameter(I value)
        : kind_(Kind::Text), text_(std::to_string(value)) {}
    JsonParameter(double value);
    JsonParameter(float value) : JsonParameter(static_cast<double>(value)) {}
    template <typename E>
    requires std::is_enum_v<E> JsonParameter(E value) : kind_(Kind::Text) {
        if constexpr (requires { EnumName(value); }) {
            text_ = std::string(EnumName(value));
        } else {
            text_ = std::to_string(static_cast<std::underlying_type_t<E>>(value));
        }
    }
    JsonParameter(std::vector<JsonParameter> elements) : kind_(Kind::Array), elements_(std::move(elements)) {}

    static JsonParameter Array(std::vector<JsonParameter> elements) {
        return JsonParameter(std::move(elements));
    }

    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsArray() const { return kind_ == Kind::Array; }
    // The text of a non-array value; empty for null.
    const std::string& Text() const { return text_; }
    const std::vector<JsonParameter>& Elements() const { return elements_; }

  private:
    enum class Kind { Null, Text, Array };
    Kind kind_ = Kind::Null;
    std::string text_;
    std::vector<JsonParameter> elements_;
};

using JsonParameters = std::vector<JsonParameter>;

}  // namespace Orrin::Json
