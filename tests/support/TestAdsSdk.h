#pragma once

#include <string>
#include <vector>

#include "engine/platform/AdsSdk.h"

namespace eng {

// An ads SDK for tests: every load waits until the test lets it succeed or fail, and a shown ad stays
// up until the test closes it (with or without the reward).
class TestAdsSdk : public AdsSdk {
  public:
    // One ad made by this SDK, driven by the test.
    class TestAd : public AdsSdkAd {
      public:
        int loads = 0;
        int shows = 0;
        bool loading = false;
        std::vector<std::string> testDevices;
        void Load(const AdsSdkRequest& request) override;
        void Show() override;
        void Hide() override { ++hides; }
        int hides = 0;
        void FinishLoad(bool success);
        void Close(bool rewarded);
    };

    void Initialize(const std::string& appId) override { this->appId = appId; }
    std::unique_ptr<AdsSdkAd> CreateBanner(const std::string& unitId, AdsSdkBannerPosition position) override;
    std::unique_ptr<AdsSdkAd> CreateInterstitial(const std::string& unitId) override;
    AdsSdkAd& RewardedVideo(const std::string& unitId) override;
    void Update(float) override {}

    // The last interstitial made (null when none lives), and the rewarded video.
    TestAd* LastInterstitial() const { return lastInterstitial; }
    TestAd* LastBanner() const { return lastBanner; }
    TestAd& Video() { return video; }

    std::string appId;
    int interstitialsMade = 0;
    int bannersMade = 0;
    // Set to make every load fail at once, inside the load call.
    bool failLoadsAtOnce = false;

  private:
    TestAd* lastInterstitial = nullptr;
    TestAd* lastBanner = nullptr;
    TestAd video;
};

}  // namespace eng
