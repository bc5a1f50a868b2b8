/*
 * Validates UTF-8 sequence by sequence and scans it byte by byte for the count and the control
 * characters. In the validation the lead byte fixes the length, the second byte has its own range,
 * and later bytes need only be continuations. CodePointCount does no validation, so its result
 * holds only for text that IsValid accepts.
 */
#include "server/Utf8.h"

namespace bwserver {
namespace {

int SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    // 0x80 to 0xBF are continuations, 0xC0 and 0xC1 could start only overlong forms, and 0xF5
    // upwards would pass U+10FFFF.
    return 0;
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The allowed range of the second byte narrows for a few lead bytes (overlong forms, surrogates, > U+10FFFF).
bool SecondByteAllowed(unsigned char lead, unsigned char second) {
    switch (lead) {
        case 0xE0:
            return second >= 0xA0 && second <= 0xBF;
        case 0xED:
            return second >= 0x80 && second <= 0x9F;
        case 0xF0:
            return second >= 0x90 && second <= 0xBF;
        case 0xF4:
            return second >= 0x80 && second <= 0x8F;
        default:
            return IsContinuation(second);
    }
}

}  // namespace

bool Utf8::IsValid(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        int length = SequenceLength(lead);
        // Must come before any later byte is read: E2 82 at the end of the text needs three bytes
        // and fails here.
        if (length == 0 || i + length > text.size()) return false;
        if (length > 1 && !SecondByteAllowed(lead, static_cast<unsigned char>(text[i + 1]))) return false;
        for (int k = 2; k < length; ++k) {
            if (!IsContinuation(static_cast<unsigned char>(text[i + k]))) return false;
        }
        i += length;
    }
    return true;
}

std::size_t Utf8::CodePointCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        // E2 82 AC counts once, for E2 alone.
        if (!IsContinuation(static_cast<unsigned char>(c))) ++count;
    }
    return count;
}

bool Utf8::HasControlCharacter(std::string_view text) {
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t' && c != '\n' && c != '\r') || byte == 0x7F) return true;
    }
    return false;
}

}  // namespace bwserver
