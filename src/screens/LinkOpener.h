#pragma once

#include <functional>
#include <string>

// The system's link handler: opens an address (a web page, the store page) outside the game. The
// desktop build has no browser hand-off, so the default writes one log line with the address; a
// platform plugs in its own handler.
class LinkOpener {
  public:
    static void Open(const std::string& url);
    static void SetHandler(std::function<void(const std::string&)> handler);
    // The address last asked for this run (empty when none).
    static const std::string& LastOpened();
    static void Reset();
};
