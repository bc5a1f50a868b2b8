#pragma once

#include <string>

// Stand-in for the phone's link handler that opens the app's store page: the desktop build has no
// store, so it writes one log line with the address.
class StorePageSeam {
  public:
    static void Open(const std::string& url);
    // The address last asked for this run (empty when none).
    static const std::string& LastOpened();
};
