#pragma once

#include <memory>
#include <vector>

#include "ads/AdsSdk.h"

namespace eng {

// An ads SDK that needs no network: its own "house" ads load after a short delay (a
// shown banner stays until it is dropped). With a panel, a shown
// ad is a full-screen placeholder that stays until its close button is pressed, and a rewarded video
// pays only when it was up for the whole show time; without one (headless runs) a shown ad closes by
// itself after the show time, reward first, so nothing ever waits on it.
class HouseAdsSdk : public AdsSdk {
  public:
    struct Timing {
        float loadSeconds = 0.5f;
        float showSeconds = 1.f;
        bool panel = false;
    };
    HouseAdsSdk() = default;
    explicit HouseAdsSdk(Timing timing) : timing_(timing) {}

    void Initialize(const std::string& appId) override;
    std::unique_ptr<AdsSdkAd> CreateBanner(const std::string& unitId, AdsSdkBannerPosition position) override;
    std::unique_ptr<AdsSdkAd> CreateInterstitial(const std::string& unitId) override;
    AdsSdkAd& RewardedVideo(const std::string& unitId) override;
    void Update(float realDelta) override;

  private:
    class HouseAd;
    Timing timing_;
    std::vector<HouseAd*> ads_;
    std::unique_ptr<AdsSdkAd> rewardedVideo_;
    friend class HouseAd;
};

}  // namespace eng
