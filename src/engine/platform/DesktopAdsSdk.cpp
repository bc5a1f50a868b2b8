/*
 * Simulates ad loading and showing with countdowns in place of a network. Each ad adds itself to
 * the SDK's list when built, and Update steps the listed ads by the frame's time, so no countdown
 * moves without it. Loading leads to Ready; a full-screen ad then goes through Showing back to
 * Idle and must be loaded again before its next show. The SDK and its ads point at each other
 * without owning, so each side breaks the link when it is destroyed.
 */
#include "engine/platform/DesktopAdsSdk.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace eng {

// One house ad: waits out its load time, then its time on screen once shown.
class DesktopAdsSdk::HouseAd : public AdsSdkAd {
  public:
    using Kind = AdKind;
    HouseAd(DesktopAdsSdk& sdk, Kind kind) : sdk_(&sdk), kind_(kind) { sdk.ads_.push_back(this); }
    ~HouseAd() override {
        // sdk_ is null once the SDK has gone, and the list must not be touched then.
        if (sdk_) std::erase(sdk_->ads_, this);
    }

    void Load(const AdsSdkRequest&) override {
        bannerPanel_.reset();
        if (!sdk_) return;
        // Both failures are reported from inside Load, before it returns, and a missing Initialize
        // takes precedence over the fault mode. NoFill is not tested here because it waits out the
        // load time in Step.
        if (!sdk_->initialized_ || sdk_->timing_.fault == Fault::LoadFailure) {
            phase_ = Phase::Idle;
            if (Events().failedToLoad)
                Events().failedToLoad(sdk_->initialized_ ? LoadFailureMessage : NotInitializedMessage);
            return;
        }
        phase_ = Phase::Loading;
        timer_ = sdk_->timing_.loadSeconds;
    }

    void Hide() override { bannerPanel_.reset(); }

    void Show() override {
        if (!sdk_ || phase_ != Phase::Ready) return;
        phase_ = Phase::Showing;
        timer_ = sdk_->timing_.showSeconds;
        // With a show time of 1 second the countdown starts at 0.2.
        if (sdk_->timing_.fault == Fault::CloseEarly && kind_ != Kind::Banner) timer_ *= 0.2f;
        Log::Info("House ad shown");
        if (kind_ == Kind::Banner) {
            // A banner returns to Ready at once, so Step never times it out and it can be shown
            // again without another load.
            phase_ = Phase::Ready;
            if (sdk_->timing_.bannerPanel) bannerPanel_ = sdk_->timing_.bannerPanel(kind_, 0.f, {});
            return;
        }
        // The panel is told the full show time even when CloseEarly has shortened the countdown.
        // Its callback only sets a flag, so the panel is not destroyed while its own code is still
        // running.
        if (sdk_->timing_.panel)
            panel_ =
                sdk_->timing_.panel(kind_, sdk_->timing_.showSeconds, [this] { closeRequested_ = true; });
        if (Events().opening) Events().opening();
    }

    void Orphan() {
        // Without an SDK, Load and Show return early, and Idle makes Step do nothing.
        sdk_ = nullptr;
        phase_ = Phase::Idle;
        panel_.reset();
        bannerPanel_.reset();
    }

    void Step(float realDelta) {
        if (phase_ == Phase::Idle || phase_ == Phase::Ready) return;
        timer_ -= realDelta;
        if (phase_ == Phase::Loading) {
            if (timer_ > 0.f) return;
            if (sdk_->timing_.fault == Fault::NoFill) {
                phase_ = Phase::Idle;
                if (Events().failedToLoad) Events().failedToLoad(NoFillMessage);
                return;
            }
            phase_ = Phase::Ready;
            if (Events().loaded) Events().loaded();
            return;
        }
        const bool closesEarly = sdk_->timing_.fault == Fault::CloseEarly;
        // The countdown keeps running below zero while a panel is up. With a 1 second show, a
        // close after 0.6 leaves 0.4 and earns nothing; a close after 1.2 leaves -0.2 and counts
        // as watched.
        const bool watched = timer_ <= 0.f && !closesEarly;
        // CloseEarly ends on the countdown or the player's close, whichever comes first. Otherwise
        // a panel waits for the player alone, and without a panel the countdown decides.
        if (closesEarly ? timer_ > 0.f && !closeRequested_ : (panel_ ? !closeRequested_ : !watched)) return;
        // The close is handled here, in the frame step, not inside the button's own tap.
        closeRequested_ = false;
        panel_.reset();
        // Idle is set before the handlers run, so a handler that calls Load again does not have
        // its new Loading phase overwritten.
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
    std::unique_ptr<AdsSdkPanel> bannerPanel_;
    bool closeRequested_ = false;
};

DesktopAdsSdk::~DesktopAdsSdk() {
    // rewardedVideo_ is a member and is destroyed after this body; orphaning it here keeps its
    // destructor away from the list.
    for (HouseAd* ad : std::vector<HouseAd*>(ads_)) ad->Orphan();
    ads_.clear();
}

void DesktopAdsSdk::Initialize(const std::string& appId) {
    initialized_ = true;
    Log::Info("House ads SDK initialized (test ads only) for " +
              (appId.empty() ? std::string("no app id") : appId));
}

bool DesktopAdsSdk::ParseFault(const std::string& text, Fault& fault) {
    static const std::pair<const char*, Fault> names[] = {{"none", Fault::None},
                                                          {"no-fill", Fault::NoFill},
                                                          {"load-failure", Fault::LoadFailure},
                                                          {"close-early", Fault::CloseEarly}};
    for (const auto& [name, value] : names) {
        if (text == name) {
            fault = value;
            return true;
        }
    }
    return false;
}

std::unique_ptr<AdsSdkAd> DesktopAdsSdk::CreateBanner(const std::string&, AdsSdkBannerPosition) {
    return std::make_unique<HouseAd>(*this, HouseAd::Kind::Banner);
}

std::unique_ptr<AdsSdkAd> DesktopAdsSdk::CreateInterstitial(const std::string&) {
    return std::make_unique<HouseAd>(*this, HouseAd::Kind::Interstitial);
}

AdsSdkAd& DesktopAdsSdk::RewardedVideo(const std::string&) {
    // Made on the first call and then reused, whatever unit id is passed.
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
