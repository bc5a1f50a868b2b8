#include "online/MobileAnalyticsSdk.h"

#include "engine/core/Log.h"

namespace {

struct SdkState {
    std::string userId;
    std::vector<std::string> events;
};

SdkState& State() {
    static SdkState state;
    return state;
}

}  // namespace

void MobileAnalyticsSdk::StartWithUser(const std::string& userId) {
    State().userId = userId;
    State().events.push_back("login");
    // The id is the player's secret key for the backend, so it stays out of the log.
    eng::Log::Info("MobileAnalyticsSdk: collection on, sign_up_method Google, login (stand-in)");
}

void MobileAnalyticsSdk::LogEvent(const std::string& eventName) {
    State().events.push_back(eventName);
    eng::Log::Info("MobileAnalyticsSdk: event " + eventName + " (stand-in)");
}

const std::vector<std::string>& MobileAnalyticsSdk::LoggedEvents() {
    return State().events;
}

const std::string& MobileAnalyticsSdk::UserId() {
    return State().userId;
}

void MobileAnalyticsSdk::Reset() {
    State() = SdkState{};
}
