/*
 * Runs one interstitial from request to finish action. ShowRoutine waits for the ad and shows it,
 * while Update watches the time-out and the adClose flag and is the one place that calls Finish.
 * The routine's early exits and the close callback only set adClose, so the finish action runs
 * from Update and not inside an ad callback.
 */
#include "ads/AdEventCustom.h"

#include "analytics/GoogleAnalytics.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "save/SaveData.h"
#include "uikit/LoadingPanel.h"

using Orrin::Ad::AdStatus;

void AdEventCustom::LoadInterstitial() {
    if (auto* launcher = adLancherIntersitital.Get()) launcher->LoadAd({});
}

void AdEventCustom::ShowInterstitial(eng::Action finish) {
    adClose = false;
    StartRoutine(ShowRoutine(std::move(finish)));
}

void AdEventCustom::Load(bool loading) {
    adLoading = loading;
    if (loading) {
        LoadingPanel::OpenLoad();
    } else {
        LoadingPanel::CloseLoad();
    }
}

void AdEventCustom::OnAdClosed(const Orrin::Ad::AdArgs&) {
    adClose = true;
    adShow = false;
}

eng::Routine AdEventCustom::ShowRoutine(eng::Action finish) {
    co_await eng::NextFrame();
    adFinishAction = std::move(finish);
    Orrin::Ad::AdLauncher* launcher = adLancherIntersitital.Get();
    Orrin::Ad::AdViewBase* view = launcher ? launcher->CurrenrtAdView() : nullptr;
    if (!view) {
        adClose = true;
        eng::Log::Info("表示パーセントに入ってない");
        co_return;
    }
    Load(true);
    // Set in the same step as adLoading, with no wait between, so Update does not count down a
    // leftover value.
    timeOut = static_cast<float>(SaveData::TimeOutSeconds());
    while (view->GetAdStatus() == AdStatus::Loading) co_await eng::NextFrame();
    if (view->GetAdStatus() != AdStatus::Loaded && view->GetAdStatus() != AdStatus::Show) {
        adClose = true;
        eng::Log::Info("読み込み失敗");
        co_return;
    }
    co_await eng::WaitGameSeconds(loadingTime);
    // The time-out may have finished the sequence during the waits above; adLoading is then false
    // and the late ad is not shown.
    if (adLoading) {
        adShow = true;
        if (auto* place = adLancherIntersitital.Get()) {
            place->ShowAd({});
            Orrin::GoogleAnalytics::LogEvent("Ad", "Interstitial", std::to_string(place->_spot),
                                             std::nullopt);
        }
    }
}

void AdEventCustom::Update() {
    if (adLoading && !adShow) {
        timeOut -= eng::Time::unscaledDeltaTime();
        // With 2 seconds left and frames of 0.5, the fourth frame reaches 0 and the fifth gives
        // up. Once adShow is set the countdown stops.
        if (timeOut < 0.f) {
            Finish();
            eng::Log::Info("タイムアウト");
        }
    }
    if (adClose) {
        adClose = false;
        Finish();
        eng::Log::Info("広告閉じた");
    }
}

void AdEventCustom::Finish() {
    Load(false);
    if (adFinishAction) {
        // Emptied before the call, so a later Finish, or one reached from within the action,
        // cannot run it again.
        eng::Action action = std::move(adFinishAction);
        adFinishAction = nullptr;
        action();
    }
}
