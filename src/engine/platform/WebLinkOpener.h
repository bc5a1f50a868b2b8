#pragma once

#include "engine/platform/LinkOpener.h"

namespace eng {

// Opens links in a new browser tab, cut off from the game's page; addresses LinkPolicy does not allow are
// refused and logged.
class WebLinkOpener : public LinkOpener {
  public:
    bool Open(const std::string& url) override;
};

}  // namespace eng
