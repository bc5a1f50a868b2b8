#pragma once

#include <string>
#include <vector>

#include "engine/platform/LinkOpener.h"

// A link opener for tests: keeps every address the game asked for, opens nothing.
class RecordingLinkOpener : public eng::LinkOpener {
  public:
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    // The address last asked for (empty when none).
    std::string Last() const { return opened.empty() ? "" : opened.back(); }

    std::vector<std::string> opened;
};
