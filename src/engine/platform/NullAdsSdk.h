#pragma once

#include <memory>

#include "engine/platform/AdsSdk.h"

namespace eng {

// Ads where there are none: every load fails at once, so the game goes on without them.
class NullAdsSdk : public AdsSdk {
  public:
    void Initialize(const std::string&) override {}
    std::unique_ptr<AdsSdkAd> CreateBanner(const std::string& unitId, AdsSdkBannerPosition position) override;
    std::unique_ptr<AdsSdkAd> CreateInterstitial(const std::string& unitId) override;
    AdsSdkAd& RewardedVideo(const std::string& unitId) override;
    void Update(float) override {}

  private:
    std::unique_ptr<AdsSdkAd> rewardedVideo_;
};

}  // namespace eng
