#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Orrin {

// Name/value pairs in URL query syntax ("a=1&b=x%20y"), UTF-8, in the order they were written.
class UrlQuery {
  public:
    using Pair = std::pair<std::string, std::string>;
    using Pairs = std::vector<Pair>;

    // Splits at "&"; each piece at its first "=", both sides percent-decoded ("+" as a space). A
    // piece without "=" is a value without a name. A leading "?" is skipped.
    static Pairs Parse(std::string_view text);
    // True when some pair has a non-empty name.
    static bool HasNamedPair(const Pairs& pairs);
    // The pairs with a name, written back as query text with names and values escaped.
    static std::string Write(const Pairs& pairs);
    // Percent-decoding: "%XX" becomes its byte and "+" a space; a broken escape is kept as it stands.
    static std::string Decode(std::string_view text);
};

}  // namespace Orrin
