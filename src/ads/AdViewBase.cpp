/*
 * Keeps the listeners of the current request and fans ad events out to them. LoadAd starts a fresh
 * list, ShowAd and CloseAd add to it, and each callback goes through Notify, which does nothing
 * while there is no list.
 */
#include "ads/AdViewBase.h"

namespace Orrin::Ad {

void AdViewBase::LoadAd(const std::vector<IAdEvent*>& events) {
    // Replaces any earlier list, so listeners of the previous request hear nothing more unless
    // they are passed in again.
    iAdEventList.emplace();
    iAdEventList->Append(events);
}

void AdViewBase::ShowAd(const std::vector<IAdEvent*>& events) {
    if (!iAdEventList) iAdEventList.emplace();
    iAdEventList->Append(events);
}

void AdViewBase::CloseAd(const std::vector<IAdEvent*>& events) {
    if (!iAdEventList) iAdEventList.emplace();
    iAdEventList->Append(events);
    // The qualified call bypasses overrides in derived classes. It has to come before the reset,
    // or the listeners would miss the close event.
    AdViewBase::OnAdClosed({});
    iAdEventList.reset();
}

void AdViewBase::Notify(const std::function<void(IAdEvent&)>& action) {
    if (!iAdEventList) return;
    // A listener may start a new request, which replaces the list; keep this one alive meanwhile.
    AdListenerList listeners = *iAdEventList;
    listeners.Execute(action);
}

void AdViewBase::OnAdLoaded(const AdArgs& args) {
    Notify([&args](IAdEvent& e) { e.OnAdLoaded(args); });
}

void AdViewBase::OnAdFailedToLoad(const AdArgs& args) {
    Notify([&args](IAdEvent& e) { e.OnAdFailedToLoad(args); });
}

void AdViewBase::OnAdOpening(const AdArgs& args) {
    Notify([&args](IAdEvent& e) { e.OnAdOpening(args); });
}

void AdViewBase::OnAdClosed(const AdArgs& args) {
    Notify([&args](IAdEvent& e) { e.OnAdClosed(args); });
}

void AdViewBase::OnAdLeavingApplication(const AdArgs& args) {
    Notify([&args](IAdEvent& e) { e.OnAdLeavingApplication(args); });
}

void AdViewBase::OnAdRewarded(const AdArgs& args) {
    Notify([&args](IAdEvent& e) { e.OnAdRewarded(args); });
}

}  // namespace Orrin::Ad
