#pragma once

#include <string>
#include <vector>

namespace Orrin::Ad {

// What a callback carries: the SDK's message or reward for SDK events, nothing for the app's own.
using AdArgs = std::vector<std::string>;

// The six ad callbacks, passed from the SDK through the ad views and places to the game.
class IAdEvent {
  public:
    virtual ~IAdEvent() = default;
    virtual void OnAdLoaded(const AdArgs& args) = 0;
    virtual void OnAdFailedToLoad(const AdArgs& args) = 0;
    virtual void OnAdOpening(const AdArgs& args) = 0;
    virtual void OnAdClosed(const AdArgs& args) = 0;
    virtual void OnAdLeavingApplication(const AdArgs& args) = 0;
    virtual void OnAdRewarded(const AdArgs& args) = 0;
};

}  // namespace Orrin::Ad
