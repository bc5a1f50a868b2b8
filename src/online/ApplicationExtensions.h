#pragma once

#include <string_view>

// Helpers about the app itself.
class ApplicationExtensions {
  public:
    // Compares dotted version texts part by part as integers, over the parts both have: 1 when `target`
    // is newer, -1 when older; with those parts equal, the one with more parts is newer, else 0. -2 when a
    // compared part is not an integer. An empty text is older than any other.
    static int CompareVersion(std::string_view target, std::string_view compare);
};
