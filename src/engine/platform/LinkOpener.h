#pragma once

#include <string>

namespace eng {

// The system's link handler: opens an address (a web page, a mail to write) outside the game.
class LinkOpener {
  public:
    virtual ~LinkOpener() = default;
    // True when the address was handed to the system; a refused or failed one is logged.
    virtual bool Open(const std::string& url) = 0;
};

}  // namespace eng
