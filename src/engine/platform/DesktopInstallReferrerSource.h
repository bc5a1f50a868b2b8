#pragma once

#include "engine/platform/InstallReferrerSource.h"

namespace eng {

// The install referrer on a desktop, where no store attached one: the text in the environment variable
// BW_INSTALL_REFERRER (click and begin times 0), delivered at once. Without it there is nothing to ask,
// which is reported as a failure.
class DesktopInstallReferrerSource : public InstallReferrerSource {
  public:
    static constexpr const char* EnvironmentVariable = "BW_INSTALL_REFERRER";

    void GetReferrer(const std::string& objectName, const std::string& methodName) override;
};

}  // namespace eng
