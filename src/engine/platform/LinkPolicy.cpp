/*
 * Decides which addresses may leave the game and makes addresses fit to log. Allows checks every
 * character first, then the scheme, then what follows the colon.
 */
#include "engine/platform/LinkPolicy.h"

#include <algorithm>
#include <cctype>

namespace eng {
namespace {

constexpr std::string_view kAllowedPunctuation = "-._~:/?#[]@!$&'()*+,;=%";
constexpr std::size_t kPrintableLength = 200;

std::string LowerScheme(std::string_view url) {
    std::string scheme(url.substr(0, url.find(':')));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

// Letters, digits and the punctuation an address may hold; bytes of other scripts pass as they are.
bool AllowedCharacter(unsigned char c) {
    // Bytes from 0x80 up belong to multi-byte UTF-8 characters, which isalnum cannot judge.
    if (c >= 0x80) return true;
    return std::isalnum(c) || kAllowedPunctuation.find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

bool LinkPolicy::Allows(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    if (!std::all_of(url.begin(), url.end(),
                     [](char c) { return AllowedCharacter(static_cast<unsigned char>(c)); }))
        return false;
    // Schemes ignore case, so "HTTPS:" is compared as "https".
    const std::string scheme = LowerScheme(url);
    const std::string_view rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        return rest.size() > 2 && rest.substr(0, 2) == "//" && rest[2] != '/';
    }
    if (scheme == "mailto") return !rest.empty();
    return false;
}

std::string LinkPolicy::Printable(std::string_view url) {
    std::string shown(url.substr(0, kPrintableLength));
    for (char& c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || c == '"') c = '?';
    }
    // The full length decides: 200 bytes are shown whole, 201 get the dots.
    if (url.size() > kPrintableLength) shown += "...";
    return shown;
}

}  // namespace eng
