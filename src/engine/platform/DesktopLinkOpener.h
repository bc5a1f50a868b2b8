#pragma once

#include <string>

#include "engine/platform/LinkOpener.h"

namespace eng {

// Opens links with the desktop's opener program (xdg-open), started directly with the address as its
// one argument, never through a shell. Addresses LinkPolicy does not allow are refused and logged.
class DesktopLinkOpener : public LinkOpener {
  public:
    explicit DesktopLinkOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    bool Open(const std::string& url) override;

  private:
    std::string program_;
};

}  // namespace eng
