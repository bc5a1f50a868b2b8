#pragma once

#include "ads/AdMobMediationInterstitialView.h"
#include "ads/AdMobRewardBasedVideoView.h"
#include "engine/core/Ref.h"

class AdEventCustom;
class AdVideo;

namespace eng {
class Object;
}

// The game's ad places: their spot numbers in the ad list, the shared ad views, and the objects that
// put an interstitial trigger into a scene and keep the rewarded-video service alive.
class AdPlaces {
  public:
    static constexpr int ResultSpot = 1;
    static constexpr int StageQuitSpot = 2;
    static constexpr int StageSelectReturnSpot = 3;
    static constexpr int VideoSpot = 4;

    static Orrin::Ad::AdMobMediationInterstitialView& InterstitialView();
    static Orrin::Ad::AdMobRewardBasedVideoView& VideoView();

    // An interstitial place for the spot under parent: its launcher and trigger on one child object.
    static AdEventCustom* AddInterstitial(eng::Object* parent, int spot);
    // The interstitial place kept in slot, made under parent on first use.
    static AdEventCustom* Interstitial(eng::Ref<AdEventCustom>& slot, eng::Object* parent, int spot);
    // The persistent "Ad Video" object with the rewarded-video place and service.
    static AdVideo* StartVideoService();
    // Fresh views (tests, or a restart of the app in one process).
    static void ResetViews();
};
