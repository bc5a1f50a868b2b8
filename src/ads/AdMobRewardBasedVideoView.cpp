/*
 * Drives the SDK's rewarded video and turns its reports into status changes and listener calls.
 * The view only points at the video and does not free it, so a close or a failure changes the
 * status and leaves the pointer in place.
 */
#include "ads/AdMobRewardBasedVideoView.h"
#include "engine/platform/PlatformServices.h"

namespace Orrin::Ad {

void AdMobRewardBasedVideoView::LoadAd(const std::vector<IAdEvent*>& events) {
    AdViewBase::LoadAd(events);
    SetAdStatus(AdStatus::Loading);
    video_ = &eng::Services().ads->RewardedVideo(_appId.Id());
    eng::AdsSdkEvents handlers;
    handlers.loaded = [this] {
        SetAdStatus(AdStatus::Loaded);
        OnAdLoaded({});
    };
    handlers.failedToLoad = [this](const std::string& message) {
        SetAdStatus(AdStatus::FailedToLoad);
        OnAdFailedToLoad({message});
    };
    handlers.opening = [this] { OnAdOpening({}); };
    handlers.closed = [this] {
        SetAdStatus(AdStatus::None);
        OnAdClosed({});
    };
    handlers.leavingApplication = [this] { OnAdLeavingApplication({}); };
    handlers.rewarded = [this](const std::string& reward) { OnAdRewarded({reward}); };
    // The handlers go on before Load, so a report raised during that call is not missed.
    video_->SetEvents(std::move(handlers));
    eng::AdsSdkRequest request;
    // Blank identifiers are left out, so unfilled entries do not reach the request.
    for (const AdId& device : _testDeviceId)
        if (!device.Id().empty()) request.testDevices.push_back(device.Id());
    video_->Load(request);
}

void AdMobRewardBasedVideoView::ShowAd(const std::vector<IAdEvent*>& events) {
    AdViewBase::ShowAd(events);
    SetAdStatus(AdStatus::Show);
    // The pointer is null until the first LoadAd.
    if (video_) video_->Show();
}

}  // namespace Orrin::Ad
