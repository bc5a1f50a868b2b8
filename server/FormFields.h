#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bwserver {

// The fields of one request, decoded from an application/x-www-form-urlencoded body or query; a key
// repeated in the body forms an array. Accessors throw RequestError for missing or malformed values.
class FormFields {
  public:
    static constexpr std::size_t MaxFieldCount = 256;
    static constexpr std::size_t MaxKeyLength = 64;
    static constexpr std::size_t DefaultTextLimit = 256;

    // Throws RequestError for broken escapes, invalid UTF-8 or too many fields.
    static FormFields Parse(std::string_view encoded);

    bool Has(std::string_view key) const;
    // A required single text of at most maxChars code points, free of control characters
    // (line breaks are allowed only when multiline is set).
    std::string Text(std::string_view key, std::size_t maxChars = DefaultTextLimit,
                     bool multiline = false) const;
    // As Text, but an absent field gives the fallback.
    std::string OptionalText(std::string_view key, std::string fallback,
                             std::size_t maxChars = DefaultTextLimit) const;
    // A required decimal integer within [min, max].
    std::int64_t Integer(std::string_view key, std::int64_t min = INT32_MIN,
                         std::int64_t max = INT32_MAX) const;
    // Every value sent under the key, in order.
    std::vector<std::string> All(std::string_view key) const;

  private:
    const std::string* Single(std::string_view key) const;

    std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace bwserver
