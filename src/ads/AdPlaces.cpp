#include "ads/AdPlaces.h"

#include <memory>
#include <string>

#include "ads/AdEventCustom.h"
#include "ads/AdVideo.h"
#include "engine/core/Object.h"

namespace {

std::unique_ptr<Orrin::Ad::AdMobMediationInterstitialView>& Interstitial() {
    static std::unique_ptr<Orrin::Ad::AdMobMediationInterstitialView> view;
    return view;
}

std::unique_ptr<Orrin::Ad::AdMobRewardBasedVideoView>& Video() {
    static std::unique_ptr<Orrin::Ad::AdMobRewardBasedVideoView> view;
    return view;
}

}  // namespace

Orrin::Ad::AdMobMediationInterstitialView& AdPlaces::InterstitialView() {
    if (!Interstitial()) {
        Interstitial() = std::make_unique<Orrin::Ad::AdMobMediationInterstitialView>();
        Interstitial()->_appId.android = "house-interstitial";
    }
    return *Interstitial();
}

Orrin::Ad::AdMobRewardBasedVideoView& AdPlaces::VideoView() {
    if (!Video()) {
        Video() = std::make_unique<Orrin::Ad::AdMobRewardBasedVideoView>();
        Video()->_appId.android = "house-rewarded-video";
    }
    return *Video();
}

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

AdVideo* AdPlaces::StartVideoService() {
    eng::Object* host = eng::Object::Create("Ad Video");
    eng::Object::DontDestroyOnLoad(host);
    auto* launcher = host->AddComponent<Orrin::Ad::AdLauncher>();
    launcher->_spot = VideoSpot;
    launcher->_adViewList = {&VideoView()};
    auto* service = host->AddComponent<AdVideo>();
    service->adLancher = launcher;
    launcher->_adEventList = {eng::Ref<Orrin::Ad::AdEventBase>(service)};
    return service;
}

void AdPlaces::ResetViews() {
    Interstitial().reset();
    Video().reset();
}
