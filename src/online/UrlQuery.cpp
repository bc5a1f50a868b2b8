/*
 * Splits query text into decoded pairs and writes pairs back as escaped text. Parse cuts at the
 * separators first and decodes each part afterwards, so an escaped "&" or "=" stays inside its
 * name or value.
 */
#include "online/UrlQuery.h"

#include "engine/net/HttpForm.h"

namespace Orrin {

namespace {

// Gives 0 to 15, or -1 for a character that is no hex digit, which Decode uses to detect a broken
// escape.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string UrlQuery::Decode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            decoded += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            // For "%2B" this is 2 * 16 + 11 = 43, a plus sign; the output is not scanned again, so
            // it does not become a space.
            decoded += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            decoded += c;
        }
    }
    return decoded;
}

UrlQuery::Pairs UrlQuery::Parse(std::string_view text) {
    Pairs pairs;
    if (!text.empty() && text.front() == '?') text.remove_prefix(1);
    while (!text.empty()) {
        const size_t end = text.find('&');
        const std::string_view piece = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (piece.empty()) continue;
        const size_t equals = piece.find('=');
        if (equals == std::string_view::npos) {
            pairs.emplace_back(std::string(), Decode(piece));
        } else {
            // Only the first "=" splits: "a=b=c" gives the name "a" and the value "b=c".
            pairs.emplace_back(Decode(piece.substr(0, equals)), Decode(piece.substr(equals + 1)));
        }
    }
    return pairs;
}

bool UrlQuery::HasNamedPair(const Pairs& pairs) {
    for (const Pair& pair : pairs)
        if (!pair.first.empty()) return true;
    return false;
}

std::string UrlQuery::Write(const Pairs& pairs) {
    std::string text;
    for (const Pair& pair : pairs) {
        if (pair.first.empty()) continue;
        // Testing the text instead of the position avoids a leading "&" when the first pairs were
        // skipped.
        if (!text.empty()) text += '&';
        text += eng::HttpForm::Escape(pair.first) + "=" + eng::HttpForm::Escape(pair.second);
    }
    return text;
}

}  // namespace Orrin
