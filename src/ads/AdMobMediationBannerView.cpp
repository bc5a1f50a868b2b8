/*
 * Takes one SDK banner through load, show and close. LoadAd creates it hidden, the SDK's reports
 * come back through the handlers as status changes and listener calls, and ShowAd reveals it and
 * then mutes those handlers. HandleClosed is the common ending, whether the banner is replaced,
 * closed by the game or closed by the SDK.
 */
#include "ads/AdMobMediationBannerView.h"
#include "engine/platform/PlatformServices.h"

namespace Orrin::Ad {

void AdMobMediationBannerView::LoadAd(const std::vector<IAdEvent*>& events) {
    AdViewBase::LoadAd(events);
    SetAdStatus(AdStatus::Loading);
    retired_.reset();
    // A banner still held is closed first, which also reports OnAdClosed.
    if (_ad) HandleClosed();
    unsubscribed_ = false;
    _ad = eng::Services().ads->CreateBanner(_appId.Id(), adPosition);
    eng::AdsSdkAd* banner = _ad.get();
    eng::AdsSdkEvents handlers;
    handlers.loaded = [this] {
        if (unsubscribed_) return;
        SetAdStatus(AdStatus::Loaded);
        OnAdLoaded({});
    };
    handlers.failedToLoad = [this](const std::string& message) {
        if (unsubscribed_) return;
        SetAdStatus(AdStatus::FailedToLoad);
        DestroyAd();
        OnAdFailedToLoad({message});
    };
    handlers.opening = [this] {
        if (!unsubscribed_) OnAdOpening({});
    };
    handlers.closed = [this] {
        if (!unsubscribed_) HandleClosed();
    };
    handlers.leavingApplication = [this] {
        if (!unsubscribed_) OnAdLeavingApplication({});
    };
    banner->SetEvents(std::move(handlers));
    banner->Load(eng::AdsSdkRequest{});
    // A load that failed at once has already dropped the banner.
    if (_ad.get() == banner) banner->Hide();
}

void AdMobMediationBannerView::ShowAd(const std::vector<IAdEvent*>& events) {
    AdViewBase::ShowAd(events);
    SetAdStatus(AdStatus::Show);
    if (_ad) _ad->Show();
    // Set after Show(), so an opening report raised during that call still reaches the listeners.
    unsubscribed_ = true;
}

void AdMobMediationBannerView::CloseAd(const std::vector<IAdEvent*>& events) {
    AdViewBase::CloseAd(events);
    // Called directly, since the muted closed handler would not report the end of a shown banner.
    HandleClosed();
}

void AdMobMediationBannerView::HandleClosed() {
    SetAdStatus(AdStatus::None);
    DestroyAd();
    OnAdClosed({});
}

void AdMobMediationBannerView::DestroyAd() {
    if (_ad) {
        _ad->Hide();
        retired_ = std::move(_ad);
    }
}

}  // namespace Orrin::Ad
