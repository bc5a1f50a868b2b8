#pragma once

#include <memory>

#include "ads/AdId.h"
#include "ads/AdViewBase.h"
#include "engine/platform/AdsSdk.h"

namespace Orrin::Ad {

// A banner ad unit: each load makes a new hidden SDK banner in place of the last one; once shown, the
// banner's later events no longer reach the listeners.
class AdMobMediationBannerView : public AdViewBase {
  public:
    AdId _appId;
    eng::AdsSdkBannerPosition adPosition = eng::AdsSdkBannerPosition::Bottom;

    void LoadAd(const std::vector<IAdEvent*>& events) override;
    void ShowAd(const std::vector<IAdEvent*>& events) override;
    void CloseAd(const std::vector<IAdEvent*>& events) override;

    bool HasAd() const { return static_cast<bool>(_ad); }

  private:
    void HandleClosed();
    // Drops the SDK banner; it is freed at the next request, as its own report may still be running.
    void DestroyAd();

    std::unique_ptr<eng::AdsSdkAd> _ad;
    std::unique_ptr<eng::AdsSdkAd> retired_;
    // Set once shown: the SDK banner's handlers are then off. (They are switched off by this flag rather
    // than by removing them, as the show may come from inside one of them.)
    bool unsubscribed_ = false;
};

}  // namespace Orrin::Ad
