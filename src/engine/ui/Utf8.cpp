/*
 * Converts between UTF-8 bytes and code points in both directions. Decode checks each sequence and
 * puts U+FFFD in place of what is malformed; Append applies the same limits when writing, and
 * Encode and Length build on these two.
 */
#include "engine/ui/Utf8.h"

namespace eng {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}
}  // namespace

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        int extra;
        char32_t code;
        // The smallest code point that needs this many bytes; a longer spelling of a smaller one
        // is rejected below, so C0 80 becomes one U+FFFD instead of a zero.
        char32_t minimum;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, code = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, code = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, code = lead & 0x07, minimum = 0x10000;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        size_t j = 1;
        for (; j <= static_cast<size_t>(extra); ++j) {
            if (i + j >= text.size() || !IsContinuation(static_cast<unsigned char>(text[i + j]))) break;
            // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29
            // = 0xE9.
            code = (code << 6) | (static_cast<unsigned char>(text[i + j]) & 0x3F);
        }
        if (j <= static_cast<size_t>(extra)) {
            // A cut-off sequence: replace what was there and read on from the next lead byte.
            out.push_back(kReplacement);
            // Skips the lead and the continuation bytes that did match, but not the byte that
            // broke the sequence: E2 82 41 gives U+FFFD, then 'A'.
            i += j;
            continue;
        }
        // Surrogates and values above 0x10FFFF are not valid code points, even when their bytes
        // are well formed.
        bool valid = code >= minimum && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        out.push_back(valid ? code : kReplacement);
        i += j;
    }
    return out;
}

void Utf8::Append(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        // U+20AC, for example, is written as E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string Utf8::Encode(std::u32string_view codePoints) {
    std::string out;
    // Reserves one byte per code point, exact for ASCII; other text makes the string grow.
    out.reserve(codePoints.size());
    for (char32_t c : codePoints) Append(out, c);
    return out;
}

size_t Utf8::Length(std::string_view text) {
    // Each malformed sequence counts as one, matching the positions in Decode's result.
    return Decode(text).size();
}

}  // namespace eng
