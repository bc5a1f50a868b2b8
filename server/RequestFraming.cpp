/*
 * Finds where the first HTTP request in a buffer ends. Inspect keeps nothing between calls, so the
 * caller passes the bytes from the start of the request each time. It limits the header section,
 * reads the body length from the header lines, then compares the total with what has arrived. A
 * default Verdict means that more bytes are needed, and bytes after a complete request are not
 * counted in its length.
 */
#include "server/RequestFraming.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace bwserver {
namespace {

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// A decimal length of at most 18 digits; empty for anything else.
std::optional<std::size_t> Length(std::string_view text) {
    // Eighteen digits stay below 10^18, so the value cannot overflow a 64-bit size_t.
    if (text.empty() || text.size() > 18) return std::nullopt;
    std::size_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::size_t>(c - '0');
    }
    return value;
}

}  // namespace

RequestFraming::Verdict RequestFraming::Refuse(int status) {
    Verdict verdict;
    verdict.state = State::Refuse;
    verdict.status = status;
    return verdict;
}

RequestFraming::Verdict RequestFraming::Inspect(std::string_view received, const Limits& limits) {
    std::size_t blank = received.find("\r\n\r\n");
    std::string_view head = received.substr(0, std::min(blank, received.size()));
    // In a complete section the line feeds equal the headers, because the last line end is cut
    // off: a request line and two headers hold two.
    std::size_t lines = static_cast<std::size_t>(std::count(head.begin(), head.end(), '\n'));
    if (lines > limits.maxHeaderCount) return Refuse(431);
    if (blank == std::string_view::npos) {
        return received.size() > limits.maxHeaderBytes ? Refuse(431) : Verdict{};
    }
    std::size_t headerBytes = blank + 4;
    if (headerBytes > limits.maxHeaderBytes) return Refuse(431);

    std::optional<std::size_t> bodyLength;
    // Starting at the end of the request line keeps that line from being read as a header.
    std::size_t at = head.find("\r\n");
    while (at != std::string_view::npos && at < head.size()) {
        std::size_t start = at + 2;
        std::size_t end = std::min(head.find("\r\n", start), head.size());
        std::string_view line = head.substr(start, end - start);
        at = end;
        std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        std::string_view name = line.substr(0, colon);
        std::string_view value = Trimmed(line.substr(colon + 1));
        // Only bodies of a stated length are taken; the game never sends any other kind.
        if (SameName(name, "Transfer-Encoding")) return Refuse(411);
        if (!SameName(name, "Content-Length")) continue;
        auto length = Length(value);
        // Repeated lengths must agree: 10 and 10 count as 10, while 10 and 12 are refused.
        if (!length || (bodyLength && *bodyLength != *length)) return Refuse(400);
        bodyLength = length;
    }
    Verdict verdict;
    verdict.state = State::Complete;
    std::size_t body = bodyLength.value_or(0);
    if (body > limits.maxBodyBytes) {
        verdict.length = headerBytes;
        verdict.bodyTooLarge = true;
        return verdict;
    }
    // With 40 header bytes and a Content-Length of 10, 45 bytes need more and 50 are complete. The
    // limit check comes first, so a huge stated length never enters this sum.
    if (received.size() < headerBytes + body) return Verdict{};
    verdict.length = headerBytes + body;
    return verdict;
}

}  // namespace bwserver
