#pragma once

#include "engine/platform/AnalyticsSdk.h"

namespace eng {

// The analytics SDK on a desktop, which has none: each call writes one log line.
class DesktopAnalyticsSdk : public AnalyticsSdk {
  public:
    void StartWithUser(const std::string& userId) override;
    void LogEvent(const std::string& eventName) override;
};

}  // namespace eng
