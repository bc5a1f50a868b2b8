#pragma once

#include "ads/IAdEvent.h"
#include "engine/core/Component.h"

namespace Orrin::Ad {

// A scene component that hears ad callbacks; each one does nothing unless the derived class says so.
class AdEventBase : public eng::Component, public IAdEvent {
  public:
    void OnAdLoaded(const AdArgs&) override {}
    void OnAdFailedToLoad(const AdArgs&) override {}
    void OnAdOpening(const AdArgs&) override {}
    void OnAdClosed(const AdArgs&) override {}
    void OnAdLeavingApplication(const AdArgs&) override {}
    void OnAdRewarded(const AdArgs&) override {}
};

}  // namespace Orrin::Ad
