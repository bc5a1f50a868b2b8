#pragma once

#include "engine/platform/LinkOpener.h"

namespace eng {

// Links where nothing may be opened (headless runs): one log line with the address, nothing started.
class NullLinkOpener : public LinkOpener {
  public:
    bool Open(const std::string& url) override;
};

}  // namespace eng
