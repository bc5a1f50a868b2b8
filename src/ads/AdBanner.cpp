/*
 * Requests a banner until one loads, then shows it. BannerRoutine raises isLoad for each request
 * and waits for a callback to lower it; the success callback also sets isShow, which ends the
 * loop. LoadAd gets no extra listeners, so the callbacks arrive through the launcher's own event
 * list.
 */
#include "ads/AdBanner.h"

#include "ads/AdManager.h"
#include "analytics/GoogleAnalytics.h"

void AdBanner::Show() {
    isShow = false;
    StartRoutine(BannerRoutine());
}

void AdBanner::Close() {
    if (auto* launcher = adLauncher.Get()) launcher->CloseAd({});
}

void AdBanner::OnAdLoaded(const Orrin::Ad::AdArgs&) {
    if (auto* launcher = adLauncher.Get()) {
        launcher->ShowAd({});
        Orrin::GoogleAnalytics::LogEvent("Ad", "Banner", std::to_string(launcher->_spot), std::nullopt);
    }
    isLoad = false;
    isShow = true;
}

void AdBanner::OnAdFailedToLoad(const Orrin::Ad::AdArgs&) {
    isLoad = false;
}

void AdBanner::Start() {
    Show();
}

eng::Routine AdBanner::BannerRoutine() {
    co_await eng::WaitGameSeconds(3.f);
    while (Orrin::Ad::AdManager::GetAdStatus() != Orrin::Ad::AdStatus::Loaded) co_await eng::NextFrame();
    while (!isShow) {
        // Raised before the call, because the launcher can report a failure from inside LoadAd;
        // raising it afterwards would lose that answer.
        isLoad = true;
        if (auto* launcher = adLauncher.Get()) launcher->LoadAd({});
        if (!isLoad) {
            // Failed at once: try again next frame, so an SDK that always fails at once cannot hold the
            // frame for ever.
            co_await eng::NextFrame();
            continue;
        }
        while (isLoad) co_await eng::NextFrame();
    }
}
