#pragma once

#include <string>
#include <string_view>

namespace eng {

// Which addresses the game may hand to the system: http and https with a host, and mailto with a
// recipient, written only with the characters an address may hold (no spaces, quotes or controls).
class LinkPolicy {
  public:
    static bool Allows(std::string_view url);
    // The address fit for one log line: controls and quotes shown as '?', cut after 200 characters.
    static std::string Printable(std::string_view url);
};

}  // namespace eng
