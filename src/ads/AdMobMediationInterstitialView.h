#pragma once

#include <memory>

#include "ads/AdId.h"
#include "ads/AdViewBase.h"
#include "engine/platform/AdsSdk.h"

namespace Orrin::Ad {

// An interstitial ad unit: each load makes a new SDK interstitial in place of the last one.
class AdMobMediationInterstitialView : public AdViewBase {
  public:
    AdId _appId;

    void LoadAd(const std::vector<IAdEvent*>& events) override;
    void ShowAd(const std::vector<IAdEvent*>& events) override;

    bool HasAd() const { return static_cast<bool>(_ad); }

  private:
    void HandleLoaded();
    void HandleFailed(const std::string& message);
    void HandleClosed();
    // Drops the SDK ad; it is freed at the next request, as its own report may still be running.
    void DestroyAd();

    std::unique_ptr<eng::AdsSdkAd> _ad;
    std::unique_ptr<eng::AdsSdkAd> retired_;
};

}  // namespace Orrin::Ad
