/*
 * Provides ads that never finish anything by themselves, so a test decides each outcome. Load and
 * Show count the calls and Show reports the opening; the test then calls FinishLoad or Close to
 * fire the remaining events. Events without a handler are skipped.
 */
#include "ads/TestAdsSdk.h"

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
    loading = false;
    if (success) {
        if (Events().loaded) Events().loaded();
    } else if (Events().failedToLoad) {
        Events().failedToLoad("no fill");
    }
}

void TestAdsSdk::TestAd::Close(bool rewarded) {
    // The reward is reported before the close, so a listener that ends its request on close has
    // already been paid.
    if (rewarded && Events().rewarded) Events().rewarded("test reward");
    if (Events().closed) Events().closed();
}

std::unique_ptr<AdsSdkAd> TestAdsSdk::CreateInterstitial(const std::string&) {
    // The test keeps a view of the ad through LastInterstitial; the owner may destroy it at any time.
    class Owned : public TestAd {
      public:
        // The slot is the SDK's own lastInterstitial, so the SDK must outlive each interstitial it
        // made.
        explicit Owned(TestAd*& slot) : slot_(slot) { slot_ = this; }
        ~Owned() override {
            // Clears the slot only if it still points here; a newer interstitial may have taken it
            // over, and destroying the older one must not hide that.
            if (slot_ == this) slot_ = nullptr;
        }

      private:
        TestAd*& slot_;
    };
    ++interstitialsMade;
    return std::make_unique<Owned>(lastInterstitial);
}

AdsSdkAd& TestAdsSdk::RewardedVideo(const std::string&) {
    // One shared video serves every unit id, so its counters add up over all of them.
    return video;
}

}  // namespace eng
