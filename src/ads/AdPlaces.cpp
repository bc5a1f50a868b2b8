/*
 * Builds the game's ad places and wires each one up. A place is an object with a launcher and a
 * game component that refer to each other: the component reaches the ad through the launcher, and
 * the launcher passes the ad's callbacks back. The views are made on first use, one of each kind,
 * and shared by all places of that kind, so a new load from one interstitial place replaces the ad
 * another had loaded.
 */
#include "ads/AdPlaces.h"

#include <memory>
#include <string>

#include "ads/AdBanner.h"
#include "ads/AdEventCustom.h"
#include "ads/AdMobManager.h"
#include "ads/AdVideo.h"
#include "engine/core/Object.h"

namespace {

// Returns the owning pointer itself, so the getter can fill it and ResetViews can empty it.
std::unique_ptr<Orrin::Ad::AdMobMediationInterstitialView>& InterstitialSlot() {
    static std::unique_ptr<Orrin::Ad::AdMobMediationInterstitialView> view;
    return view;
}

std::unique_ptr<Orrin::Ad::AdMobRewardBasedVideoView>& VideoSlot() {
    static std::unique_ptr<Orrin::Ad::AdMobRewardBasedVideoView> view;
    return view;
}

std::unique_ptr<Orrin::Ad::AdMobMediationBannerView>& BannerSlot() {
    static std::unique_ptr<Orrin::Ad::AdMobMediationBannerView> view;
    return view;
}

}  // namespace

Orrin::Ad::AdMobMediationBannerView& AdPlaces::BannerView() {
    if (!BannerSlot()) {
        BannerSlot() = std::make_unique<Orrin::Ad::AdMobMediationBannerView>();
        BannerSlot()->_appId.android = "house-banner";
    }
    return *BannerSlot();
}

AdBanner* AdPlaces::AddBanner(eng::Object* parent) {
    eng::Object* place = eng::Object::Create("AdBanner");
    if (parent) place->SetParent(parent);
    auto* launcher = place->AddComponent<Orrin::Ad::AdLauncher>();
    launcher->_spot = BannerSpot;
    launcher->_onDisableClose = true;
    // The launcher holds a plain pointer, and the view stays owned by its slot.
    launcher->_adViewList = {&BannerView()};
    auto* banner = place->AddComponent<AdBanner>();
    banner->adLauncher = launcher;
    launcher->_adEventList = {eng::Ref<Orrin::Ad::AdEventBase>(banner)};
    return banner;
}

Orrin::Ad::AdMobMediationInterstitialView& AdPlaces::InterstitialView() {
    if (!InterstitialSlot()) {
        InterstitialSlot() = std::make_unique<Orrin::Ad::AdMobMediationInterstitialView>();
        InterstitialSlot()->_appId.android = "house-interstitial";
    }
    return *InterstitialSlot();
}

Orrin::Ad::AdMobRewardBasedVideoView& AdPlaces::VideoView() {
    if (!VideoSlot()) {
        VideoSlot() = std::make_unique<Orrin::Ad::AdMobRewardBasedVideoView>();
        VideoSlot()->_appId.android = "house-rewarded-video";
    }
    return *VideoSlot();
}

// Makes a new place on every call; Interstitial is the way to reuse one.
AdEventCustom* AdPlaces::AddInterstitial(eng::Object* parent, int spot) {
    eng::Object* place = eng::Object::Create("AdInterstitial" + std::to_string(spot));
    if (parent) place->SetParent(parent);
    auto* launcher = place->AddComponent<Orrin::Ad::AdLauncher>();
    launcher->_spot = spot;
    launcher->_adViewList = {&InterstitialView()};
    auto* trigger = place->AddComponent<AdEventCustom>();
    trigger->adLancherIntersitital = launcher;
    launcher->_adEventList = {eng::Ref<Orrin::Ad::AdEventBase>(trigger)};
    return trigger;
}

// Once the slot is filled, parent and spot are ignored, so one slot must serve one spot only.
AdEventCustom* AdPlaces::Interstitial(eng::Ref<AdEventCustom>& slot, eng::Object* parent, int spot) {
    if (!slot) slot = AddInterstitial(parent, spot);
    return slot.Get();
}

// Nothing here checks for an existing host, so a second call would make a second persistent object
// and service.
AdVideo* AdPlaces::StartVideoService() {
    eng::Object* host = eng::Object::Create("Ad Video");
    eng::Object::DontDestroyOnLoad(host);
    // The identifier has to be in place before AdMobManager::Start hands it to the SDK.
    host->AddComponent<Orrin::Ad::AdMobManager>()->_appId.android = AppId;
    auto* launcher = host->AddComponent<Orrin::Ad::AdLauncher>();
    launcher->_spot = VideoSpot;
    launcher->_adViewList = {&VideoView()};
    auto* service = host->AddComponent<AdVideo>();
    service->adLancher = launcher;
    launcher->_adEventList = {eng::Ref<Orrin::Ad::AdEventBase>(service)};
    return service;
}

// Frees the views that launchers still point at, so existing places must be gone or unused by
// then.
void AdPlaces::ResetViews() {
    InterstitialSlot().reset();
    BannerSlot().reset();
    VideoSlot().reset();
}
