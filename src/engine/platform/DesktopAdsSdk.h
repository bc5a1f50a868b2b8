#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/platform/AdsSdk.h"

namespace eng {

// The desktop's ads SDK, which needs no network: its own "house" ads load after a short delay (a
// shown banner stays until it is dropped). With a panel, a shown ad is a full-screen placeholder that
// stays until the panel reports its close, and a rewarded video pays only when it was up for the whole
// show time; without one (headless runs) a shown ad closes by itself after the show time, reward first,
// so nothing ever waits on it.
class DesktopAdsSdk : public AdsSdk {
  public:
    // Puts the placeholder on the screen; it calls onClose when the player closes it.
    using PanelMaker = std::function<std::unique_ptr<AdsSdkPanel>(std::function<void()> onClose)>;
    struct Timing {
        float loadSeconds = 0.5f;
        float showSeconds = 1.f;
        PanelMaker panel;
    };
    DesktopAdsSdk() = default;
    explicit DesktopAdsSdk(Timing timing) : timing_(std::move(timing)) {}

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
