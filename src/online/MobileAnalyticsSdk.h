#pragma once

#include <string>
#include <vector>

// Stand-in for the phone's analytics SDK (user id, user properties, named events). Until the real one
// is wired in, each call writes one log line and the events are kept in memory so the callers' logic
// can be looked at.
class MobileAnalyticsSdk {
  public:
    // Collection on, the sign-up method property, the user id and the standard login event.
    static void StartWithUser(const std::string& userId);
    static void LogEvent(const std::string& eventName);

    // What was logged this run, oldest first.
    static const std::vector<std::string>& LoggedEvents();
    static const std::string& UserId();
    static void Reset();
};
