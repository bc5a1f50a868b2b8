#pragma once

#include "engine/platform/AnalyticsSdk.h"

namespace eng {

// Analytics that go nowhere.
class NullAnalyticsSdk : public AnalyticsSdk {
  public:
    void StartWithUser(const std::string&) override {}
    void LogEvent(const std::string&) override {}
};

}  // namespace eng
