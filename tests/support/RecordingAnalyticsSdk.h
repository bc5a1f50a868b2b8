#pragma once

#include <string>
#include <vector>

#include "engine/platform/AnalyticsSdk.h"

// An analytics SDK for tests: keeps the user and every event, oldest first ("login" for the sign-in).
class RecordingAnalyticsSdk : public eng::AnalyticsSdk {
  public:
    void StartWithUser(const std::string& id) override {
        userId = id;
        events.push_back("login");
    }
    void LogEvent(const std::string& eventName) override { events.push_back(eventName); }

    std::string userId;
    std::vector<std::string> events;
};
