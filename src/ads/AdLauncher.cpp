/*
 * Connects one ad spot to the view that serves it. AdManager picks an entry for the spot, the
 * entry's type selects the view, and that view is remembered for later show and close calls. When
 * loading, the launcher puts itself first among the view's listeners and passes what it hears on
 * to the components in _adEventList. While the ad list is loading or has failed, requests are
 * answered with a failure event instead.
 */
#include "ads/AdLauncher.h"

#include "ads/AdManager.h"

namespace Orrin::Ad {

bool AdLauncher::ListNotReady() {
    const AdStatus status = AdManager::GetAdStatus();
    return status == AdStatus::FailedToLoad || status == AdStatus::Loading;
}

AdViewBase* AdLauncher::ViewFor(const AdParameter* entry) const {
    // The type is an index into the view list: with three views, 0 to 2 are valid, while -1 and 3
    // give null.
    if (!entry || entry->type < 0 || entry->type >= static_cast<int>(_adViewList.size())) return nullptr;
    return _adViewList[entry->type];
}

AdViewBase* AdLauncher::CurrenrtAdView() {
    // A view once chosen is kept, so showing and closing reach the same view instead of judging
    // the spot again.
    if (_adViewBase || ListNotReady()) return _adViewBase;
    AdParameter* entry = AdManager::Judge(_spot);
    _adParameter = entry ? std::optional<AdParameter>(*entry) : std::nullopt;
    if (AdViewBase* view = ViewFor(entry)) _adViewBase = view;
    return _adViewBase;
}

std::vector<IAdEvent*> AdLauncher::GameEvents() {
    std::vector<IAdEvent*> events;
    for (const auto& ref : _adEventList)
        if (AdEventBase* event = ref.Get()) events.push_back(event);
    return events;
}

void AdLauncher::LoadAd(const std::vector<IAdEvent*>& events) {
    std::vector<IAdEvent*> listeners{this};
    listeners.insert(listeners.end(), events.begin(), events.end());
    if (ListNotReady()) {
        OnAdFailedToLoad({});
        return;
    }
    // Unlike CurrenrtAdView, each load judges the spot afresh and may replace the remembered view.
    AdParameter* entry = AdManager::Judge(_spot);
    _adParameter = entry ? std::optional<AdParameter>(*entry) : std::nullopt;
    AdViewBase* view = ViewFor(entry);
    if (!view) return;
    _adViewBase = view;
    view->LoadAd(listeners);
}

void AdLauncher::ShowAd(const std::vector<IAdEvent*>& events) {
    if (ListNotReady()) {
        OnAdFailedToLoad({});
        return;
    }
    if (AdViewBase* view = CurrenrtAdView()) view->ShowAd(events);
}

void AdLauncher::CloseAd(const std::vector<IAdEvent*>& events) {
    if (ListNotReady()) {
        OnAdFailedToLoad({});
        return;
    }
    if (AdViewBase* view = CurrenrtAdView()) view->CloseAd(events);
}

void AdLauncher::OnEnable() {
    if (!_onEnableOpen) return;
    AdViewBase* view = CurrenrtAdView();
    if (!view) return;
    switch (view->GetAdStatus()) {
        case AdStatus::None:
        case AdStatus::FailedToLoad:
            // Nothing is shown yet; OnAdLoaded does that when the ad arrives, as _onEnableOpen is
            // set.
            LoadAd(GameEvents());
            break;
        case AdStatus::Loaded:
            ShowAd(GameEvents());
            break;
        default:
            break;
    }
}

void AdLauncher::OnDisable() {
    if (_onDisableClose) CloseAd({});
}

void AdLauncher::ExecuteEvent(std::vector<eng::Ref<AdEventBase>>& list,
                              const std::function<void(IAdEvent&)>& action) {
    std::erase_if(list, [](const eng::Ref<AdEventBase>& ref) { return !ref; });
    // Handlers may add or remove listeners while they run, so the loop walks a copy. Listeners A,
    // B, C are called as C, B, A.
    const std::vector<eng::Ref<AdEventBase>> snapshot = list;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        AdEventBase* event = it->Get();
        // An earlier handler in this same pass may have destroyed this listener.
        if (!event) continue;
        try {
            // An exception ends only this listener's call; the remaining ones still get the event.
            action(*event);
        } catch (...) {
        }
    }
}

void AdLauncher::OnAdLoaded(const AdArgs& args) {
    if (_onEnableOpen) ShowAd({});
    ExecuteEvent(_adEventList, [&args](IAdEvent& e) { e.OnAdLoaded(args); });
}

void AdLauncher::OnAdFailedToLoad(const AdArgs& args) {
    ExecuteEvent(_adEventList, [&args](IAdEvent& e) { e.OnAdFailedToLoad(args); });
}

void AdLauncher::OnAdOpening(const AdArgs& args) {
    ExecuteEvent(_adEventList, [&args](IAdEvent& e) { e.OnAdOpening(args); });
}

void AdLauncher::OnAdClosed(const AdArgs& args) {
    ExecuteEvent(_adEventList, [&args](IAdEvent& e) { e.OnAdClosed(args); });
}

void AdLauncher::OnAdLeavingApplication(const AdArgs& args) {
    ExecuteEvent(_adEventList, [&args](IAdEvent& e) { e.OnAdLeavingApplication(args); });
}

void AdLauncher::OnAdRewarded(const AdArgs& args) {
    ExecuteEvent(_adEventList, [&args](IAdEvent& e) { e.OnAdRewarded(args); });
}

}  // namespace Orrin::Ad
