#pragma once

#include <string>

namespace eng {

// The phone's analytics SDK as the game sees it: the signed-in user and named events.
class AnalyticsSdk {
  public:
    virtual ~AnalyticsSdk() = default;
    // Collection on, the sign-up method property, the user id and the standard login event.
    virtual void StartWithUser(const std::string& userId) = 0;
    virtual void LogEvent(const std::string& eventName) = 0;
};

}  // namespace eng
