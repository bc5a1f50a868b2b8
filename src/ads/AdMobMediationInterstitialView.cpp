/*
 * Takes one SDK interstitial through load, show and close. Its handlers stay live after ShowAd,
 * unlike the banner's, because the SDK's closed report is what drops a shown ad and tells the
 * listeners.
 */
#include "ads/AdMobMediationInterstitialView.h"
#include "engine/platform/PlatformServices.h"

namespace Orrin::Ad {

void AdMobMediationInterstitialView::LoadAd(const std::vector<IAdEvent*>& events) {
    AdViewBase::LoadAd(events);
    SetAdStatus(AdStatus::Loading);
    retired_.reset();
    if (_ad) HandleClosed();
    _ad = eng::Services().ads->CreateInterstitial(_appId.Id());
    eng::AdsSdkEvents handlers;
    handlers.loaded = [this] { HandleLoaded(); };
    handlers.failedToLoad = [this](const std::string& message) { HandleFailed(message); };
    handlers.opening = [this] { OnAdOpening({}); };
    handlers.closed = [this] { HandleClosed(); };
    handlers.leavingApplication = [this] { OnAdLeavingApplication({}); };
    _ad->SetEvents(std::move(handlers));
    // Kept last, as a load that fails at once has already emptied _ad when this returns.
    _ad->Load(eng::AdsSdkRequest{});
}

void AdMobMediationInterstitialView::ShowAd(const std::vector<IAdEvent*>& events) {
    AdViewBase::ShowAd(events);
    SetAdStatus(AdStatus::Show);
    if (_ad) _ad->Show();
}

void AdMobMediationInterstitialView::HandleLoaded() {
    SetAdStatus(AdStatus::Loaded);
    OnAdLoaded({});
}

void AdMobMediationInterstitialView::HandleFailed(const std::string& message) {
    SetAdStatus(AdStatus::FailedToLoad);
    DestroyAd();
    OnAdFailedToLoad({message});
}

void AdMobMediationInterstitialView::HandleClosed() {
    SetAdStatus(AdStatus::None);
    DestroyAd();
    OnAdClosed({});
}

void AdMobMediationInterstitialView::DestroyAd() {
    // Without the check, a second call would move null into retired_ and free an ad whose own
    // report may still be running.
    if (_ad) retired_ = std::move(_ad);
}

}  // namespace Orrin::Ad
