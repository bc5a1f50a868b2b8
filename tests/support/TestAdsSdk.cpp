/*
 * Lets a test play the ad network: Load() and Show() record the call, and the test runs the
 * callbacks set on the ad through FinishLoad() and Close().
 */
#include "support/TestAdsSdk.h"

namespace eng {

void TestAdsSdk::TestAd::Load(const AdsSdkRequest& request) {
    ++loads;
    loading = true;
    testDevices = request.testDevices;
}

void TestAdsSdk::TestAd::Show() {
    ++shows;
    if (Events().opening) Events().opening();
}

void TestAdsSdk::TestAd::FinishLoad(bool success) {
    // Cleared before the callbacks, so a callback that calls Load() again leaves the flag true.
    loading = false;
    if (success) {
        if (Events().loaded) Events().loaded();
    } else if (Events().failedToLoad) {
        Events().failedToLoad("no fill");
    }
}

void TestAdsSdk::TestAd::Close(bool rewarded) {
    if (rewarded && Events().rewarded) Events().rewarded("test reward");
    if (Events().closed) Events().closed();
}

namespace {

// A test ad the test keeps a view of through a slot; the owner may destroy it at any time.
class Owned : public TestAdsSdk::TestAd {
  public:
    // Both references point into the SDK object, so it must outlive its ads; a later change of the
    // flag reaches ads already made.
    Owned(TestAdsSdk::TestAd*& slot, const bool& failAtOnce) : slot_(slot), failAtOnce_(failAtOnce) {
        slot_ = this;
    }
    ~Owned() override {
        // A newer ad may hold the slot by now: if B was made after A, destroying A must leave the
        // pointer to B.
        if (slot_ == this) slot_ = nullptr;
    }
    void Load(const AdsSdkRequest& request) override {
        TestAd::Load(request);
        if (failAtOnce_) FinishLoad(false);
    }

  private:
    TestAdsSdk::TestAd*& slot_;
    const bool& failAtOnce_;
};

}  // namespace

std::unique_ptr<AdsSdkAd> TestAdsSdk::CreateBanner(const std::string&, AdsSdkBannerPosition) {
    ++bannersMade;
    return std::make_unique<Owned>(lastBanner, failLoadsAtOnce);
}

std::unique_ptr<AdsSdkAd> TestAdsSdk::CreateInterstitial(const std::string&) {
    ++interstitialsMade;
    return std::make_unique<Owned>(lastInterstitial, failLoadsAtOnce);
}

AdsSdkAd& TestAdsSdk::RewardedVideo(const std::string&) {
    return video;
}

}  // namespace eng
