#include "engine/platform/DesktopAdsSdk.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

// One house ad: waits out its load time, then its time on screen once shown.
class DesktopAdsSdk::HouseAd : public AdsSdkAd {
  public:
    enum class Kind { Banner, Interstitial, Rewarded };
    HouseAd(DesktopAdsSdk& sdk, Kind kind) : sdk_(&sdk), kind_(kind) { sdk.ads_.push_back(this); }
    ~HouseAd() override {
        if (sdk_) std::erase(sdk_->ads_, this);
    }

    void Load(const AdsSdkRequest&) override {
        phase_ = Phase::Loading;
        timer_ = sdk_->timing_.loadSeconds;
    }

    void Show() override {
        if (phase_ != Phase::Ready) return;
        phase_ = Phase::Showing;
        timer_ = sdk_->timing_.showSeconds;
        Log::Info("House ad shown");
        if (kind_ == Kind::Banner) {
            phase_ = Phase::Ready;
            return;
        }
        if (sdk_->timing_.panel) panel_ = sdk_->timing_.panel([this] { closeRequested_ = true; });
        if (Events().opening) Events().opening();
    }

    void Step(float realDelta) {
        if (phase_ == Phase::Idle || phase_ == Phase::Ready) return;
        timer_ -= realDelta;
        if (phase_ == Phase::Loading) {
            if (timer_ > 0.f) return;
            phase_ = Phase::Ready;
            if (Events().loaded) Events().loaded();
            return;
        }
        const bool watched = timer_ <= 0.f;
        if (panel_ ? !closeRequested_ : !watched) return;
        // The close is handled here, in the frame step, not inside the button's own tap.
        closeRequested_ = false;
        panel_.reset();
        phase_ = Phase::Idle;
        if (kind_ == Kind::Rewarded && watched && Events().rewarded) Events().rewarded("house reward");
        if (Events().closed) Events().closed();
    }

  private:
    enum class Phase { Idle, Loading, Ready, Showing };
    DesktopAdsSdk* sdk_;
    Kind kind_;
    Phase phase_ = Phase::Idle;
    float timer_ = 0.f;
    std::unique_ptr<AdsSdkPanel> panel_;
    bool closeRequested_ = false;
};

void DesktopAdsSdk::Initialize(const std::string&) {}

std::unique_ptr<AdsSdkAd> DesktopAdsSdk::CreateBanner(const std::string&, AdsSdkBannerPosition) {
    return std::make_unique<HouseAd>(*this, HouseAd::Kind::Banner);
}

std::unique_ptr<AdsSdkAd> DesktopAdsSdk::CreateInterstitial(const std::string&) {
    return std::make_unique<HouseAd>(*this, HouseAd::Kind::Interstitial);
}

AdsSdkAd& DesktopAdsSdk::RewardedVideo(const std::string&) {
    if (!rewardedVideo_) rewardedVideo_ = std::make_unique<HouseAd>(*this, HouseAd::Kind::Rewarded);
    return *rewardedVideo_;
}

void DesktopAdsSdk::Update(float realDelta) {
    // A handler may destroy or create ads; step a copy of the list that is still checked against it.
    std::vector<HouseAd*> ads = ads_;
    for (HouseAd* ad : ads) {
        if (std::find(ads_.begin(), ads_.end(), ad) != ads_.end()) ad->Step(realDelta);
    }
}

}  // namespace eng
