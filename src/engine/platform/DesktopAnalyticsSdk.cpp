#include "engine/platform/DesktopAnalyticsSdk.h"

#include "engine/core/Log.h"

namespace eng {

void DesktopAnalyticsSdk::StartWithUser(const std::string&) {
    // The id is the player's secret key for the backend, so it stays out of the log.
    Log::Info("MobileAnalyticsSdk: collection on, sign_up_method Google, login (stand-in)");
}

void DesktopAnalyticsSdk::LogEvent(const std::string& eventName) {
    Log::Info("MobileAnalyticsSdk: event " + eventName + " (stand-in)");
}

}  // namespace eng
