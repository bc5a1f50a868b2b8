#include "engine/platform/NullAdsSdk.h"

namespace eng {
namespace {

// An ad that never comes: its load fails inside the call, and there is nothing to show.
class NoAd : public AdsSdkAd {
  public:
    void Load(const AdsSdkRequest&) override {
        if (Events().failedToLoad) Events().failedToLoad("no ads on this platform");
    }
    void Show() override {}
};

}  // namespace

std::unique_ptr<AdsSdkAd> NullAdsSdk::CreateBanner(const std::string&, AdsSdkBannerPosition) {
    return std::make_unique<NoAd>();
}

std::unique_ptr<AdsSdkAd> NullAdsSdk::CreateInterstitial(const std::string&) {
    return std::make_unique<NoAd>();
}

AdsSdkAd& NullAdsSdk::RewardedVideo(const std::string&) {
    if (!rewardedVideo_) rewardedVideo_ = std::make_unique<NoAd>();
    return *rewardedVideo_;
}

}  // namespace eng
