/*
 * Checks how banner and interstitial views, the launcher that places them and the retrying banner
 * component behave when the advertising SDK is replaced by a test double. SetUp installs that
 * double and gives the shared AdManager a one-entry list with status Loaded; tests then drive
 * loading and closing by calling the double's ads directly. The expectations read listener
 * counters and the double's own counters. AdManager state is static, so it is reset both before
 * and after a test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ads/AdBanner.h"
#include "ads/AdLauncher.h"
#include "ads/AdManager.h"
#include "ads/AdManagerListener.h"
#include "ads/AdMobMediationBannerView.h"
#include "ads/AdMobMediationInterstitialView.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "support/TestAdsSdk.h"
#include "support/TestServices.h"

namespace {

using Orrin::Ad::AdArgs;
using Orrin::Ad::AdInformation;
using Orrin::Ad::AdLauncher;
using Orrin::Ad::AdManager;
using Orrin::Ad::AdParameter;
using Orrin::Ad::AdStatus;

constexpr int BannerSpot = 5;

class Heard : public Orrin::Ad::AdEventBase {
  public:
    int loaded = 0, closed = 0;
    void OnAdLoaded(const AdArgs&) override { ++loaded; }
    void OnAdClosed(const AdArgs&) override { ++closed; }
};

class AdBannerTest : public ::testing::Test {
  protected:
    TestServices services;

    void SetUp() override {
        services.set.ads = sdk;
        services.Install();
        AdManager::ResetState();
        AdParameter entry;
        entry.spot = BannerSpot;
        entry.active = true;
        entry.percent = 100;
        AdManager::SetAdView(std::make_unique<AdInformation>(AdInformation{{entry}}));
        AdManager::SetAdStatus(AdStatus::Loaded);
    }
    void TearDown() override { AdManager::ResetState(); }

    AdLauncher* Place(Orrin::Ad::AdViewBase& view, bool onEnableOpen = false) {
        eng::Object* object = eng::Object::Create("Place");
        // The object stays inactive while its fields are filled, so nothing that runs on enabling
        // sees a launcher without spot, views or listeners; the test switches it on afterwards.
        object->SetActive(false);
        auto* launcher = object->AddComponent<AdLauncher>();
        launcher->_spot = BannerSpot;
        launcher->_onEnableOpen = onEnableOpen;
        launcher->_adViewList = {&view};
        heard = object->AddComponent<Heard>();
        launcher->_adEventList = {eng::Ref<Orrin::Ad::AdEventBase>(heard)};
        return launcher;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Step(1.f / 30);
    }

    eng::Engine engine;
    std::shared_ptr<eng::TestAdsSdk> sdk = std::make_shared<eng::TestAdsSdk>();
    Orrin::Ad::AdMobMediationBannerView view;
    Heard* heard = nullptr;
};

// The close of the first banner is reported to the second load's listener and not to the first, so
// the listeners are already swapped when the old banner is dropped.
TEST_F(AdBannerTest, ASecondLoadDropsTheFirstBannerAndTellsTheNewListeners) {
    eng::Object* host = eng::Object::Create("Listeners");
    auto* first = host->AddComponent<Heard>();
    auto* second = host->AddComponent<Heard>();
    view.LoadAd({first});
    eng::TestAdsSdk::TestAd* banner = sdk->LastBanner();
    EXPECT_EQ(banner->hides, 1) << "a loaded banner waits hidden";
    banner->FinishLoad(true);
    EXPECT_EQ(first->loaded, 1);
    view.LoadAd({second});
    EXPECT_EQ(view.GetAdStatus(), AdStatus::None);
    EXPECT_EQ(second->closed, 1);
    EXPECT_EQ(first->closed, 0);
    EXPECT_EQ(sdk->bannersMade, 2);
}

TEST_F(AdBannerTest, AShownBannerPassesNoLaterEventsOn) {
    AdLauncher* launcher = Place(view);
    launcher->object()->SetActive(true);
    launcher->LoadAd({});
    eng::TestAdsSdk::TestAd* banner = sdk->LastBanner();
    banner->FinishLoad(true);
    launcher->ShowAd({});
    EXPECT_EQ(banner->shows, 1);
    // The close comes after the banner is shown, and neither the listener nor the view's status
    // reacts: the view still counts as holding an ad.
    banner->Close(false);
    EXPECT_EQ(heard->closed, 0);
    EXPECT_EQ(view.GetAdStatus(), AdStatus::Show);
    EXPECT_TRUE(view.HasAd());
}

TEST_F(AdBannerTest, BannerIsRetriedUntilOneShowsAndThenLeftAlone) {
    eng::Object* object = eng::Object::Create("Banner");
    auto* launcher = object->AddComponent<AdLauncher>();
    launcher->_spot = BannerSpot;
    launcher->_adViewList = {&view};
    auto* banner = object->AddComponent<AdBanner>();
    banner->adLauncher = launcher;
    launcher->_adEventList = {eng::Ref<Orrin::Ad::AdEventBase>(banner)};
    // Frames are 1/30 s, so this is 2 s, still inside the waiting time; the next 2 s pass its end
    // and bring the first load.
    Frames(2 * 30);
    EXPECT_EQ(sdk->bannersMade, 0) << "waits before the first load";
    Frames(2 * 30);
    ASSERT_EQ(sdk->bannersMade, 1);
    sdk->LastBanner()->FinishLoad(false);
    Frames(2);
    ASSERT_EQ(sdk->bannersMade, 2);
    sdk->LastBanner()->FinishLoad(true);
    EXPECT_TRUE(banner->isShow);
    EXPECT_EQ(sdk->LastBanner()->shows, 1);
    Frames(5 * 30);
    EXPECT_EQ(sdk->bannersMade, 2);

    // Loads that fail inside the load call are retried a frame later, never in a tight loop.
    banner->Show();
    sdk->failLoadsAtOnce = true;
    // At most one load per frame is allowed in these 120 frames, giving the bound 2 + 120 = 122; a
    // retry loop inside one frame would go past it.
    Frames(4 * 30);
    EXPECT_GT(sdk->bannersMade, 2);
    EXPECT_LE(sdk->bannersMade, 2 + 4 * 30);
}

TEST_F(AdBannerTest, AnEnabledPlaceShowsALoadedViewWithoutReloading) {
    Orrin::Ad::AdMobMediationInterstitialView interstitial;
    interstitial.LoadAd({});
    sdk->LastInterstitial()->FinishLoad(true);
    AdLauncher* launcher = Place(interstitial, true);
    // Enabling is the trigger here: the view already holds a loaded interstitial, so it is shown
    // within this call and the made count stays at 1.
    launcher->object()->SetActive(true);
    EXPECT_EQ(sdk->interstitialsMade, 1);
    EXPECT_EQ(sdk->LastInterstitial()->shows, 1);
    EXPECT_EQ(interstitial.GetAdStatus(), AdStatus::Show);
}

TEST_F(AdBannerTest, ListStateListenerFiresOnceWhenAskedToGoAway) {
    for (bool destroy : {true, false}) {
        eng::Object* object = eng::Object::Create("Listener");
        auto* listener = object->AddComponent<Orrin::Ad::AdManagerListener>();
        int loaded = 0;
        listener->_loaded = [&loaded] { ++loaded; };
        listener->_loadedDestroy = destroy;
        Frames(5);
        // The list is already Loaded, so the callback can fire on each of the 5 frames; with the
        // flag set it fires on just one of them.
        EXPECT_EQ(loaded, destroy ? 1 : 5);
        eng::Object::Destroy(object);
        Frames(1);
    }
}

}  // namespace
