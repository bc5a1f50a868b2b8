#pragma once

#include "ads/AdMobMediationBannerView.h"
#include "ads/AdMobMediationInterstitialView.h"
#include "ads/AdMobRewardBasedVideoView.h"
#include "engine/core/Ref.h"

class AdBanner;
class AdEventCustom;
class AdVideo;

namespace eng {
class Object;
}

// The game's ad places: their spot numbers in the ad list, the shared ad views, and the objects that
// put an interstitial trigger or the bottom banner into a scene and keep the SDK start-up and the
// rewarded-video service alive.
class AdPlaces {
  public:
    static constexpr int ResultSpot = 1;
    static constexpr int StageQuitSpot = 2;
    static constexpr int StageSelectReturnSpot = 3;
    static constexpr int VideoSpot = 4;
    static constexpr int BannerSpot = 5;
    // The SDK's application identifier (the desktop's test SDK takes any).
    static constexpr const char* AppId = "house-app";

    static Orrin::Ad::AdMobMediationInterstitialView& InterstitialView();
    static Orrin::Ad::AdMobRewardBasedVideoView& VideoView();
    static Orrin::Ad::AdMobMediationBannerView& BannerView();

    // An interstitial place for the spot under parent: its launcher and trigger on one child object.
    static AdEventCustom* AddInterstitial(eng::Object* parent, int spot);
    // The interstitial place kept in slot, made under parent on first use.
    static AdEventCustom* Interstitial(eng::Ref<AdEventCustom>& slot, eng::Object* parent, int spot);
    // The bottom banner under parent: its launcher and AdBanner on one child object "AdBanner".
    static AdBanner* AddBanner(eng::Object* parent);
    // The persistent "Ad Video" object: the SDK start-up (which runs before any of its requests), the
    // rewarded-video place and service.
    static AdVideo* StartVideoService();
    // Fresh views (tests, or a restart of the app in one process).
    static void ResetViews();
};
