#pragma once

#include <memory>
#include <vector>

#include "ads/AdsSdk.h"

namespace eng {

// An ads SDK that needs no network: its own "house" ads load after a short delay, and a shown ad stays
// up for a while and then closes (a rewarded video pays its reward just before). It serves desktop
// builds and headless runs, which therefore never wait on a real ad.
class HouseAdsSdk : public AdsSdk {
  public:
    struct Timing {
        float loadSeconds = 0.5f;
        float showSeconds = 1.f;
    };
    HouseAdsSdk() = default;
    explicit HouseAdsSdk(Timing timing) : timing_(timing) {}

    void Initialize(const std::string& appId) override;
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
