/*
 * Turns ad callbacks into game rewards through flags that Update polls. Update requests a video
 * whenever load is false, the callbacks only set or clear flags, and a raised reward flag makes
 * the next Update run the stored action and record the view in the history. Start must run first:
 * it registers the instance and begins the wait that LoadAd depends on.
 */
#include "ads/AdVideo.h"

#include "analytics/GoogleAnalytics.h"
#include "flags/GameFlags.h"
#include "online/HistoryManager.h"

const std::vector<std::pair<AdVideo::VideoType, std::string>> AdVideo::VideoTypeNameList = {
    {VideoType::LoginBonus, "ログボ"},
    {VideoType::StageItem, "ステージ開始時アイテム"},
    {VideoType::Life, "ライフ取得"},
};

void AdVideo::ShowAd(eng::Action rewardAction, VideoType type) {
    if (AdVideo* service = Instance()) service->_ShowAd(std::move(rewardAction), type);
}

void AdVideo::_ShowAd(eng::Action rewardAction, VideoType type) {
    if (!adReady) return;
    if (auto* launcher = adLancher.Get()) {
        launcher->ShowAd({});
        Orrin::GoogleAnalytics::LogEvent("Ad", "Video", std::to_string(launcher->_spot), std::nullopt);
    }
    // Storing these after the launcher call is early enough even if the reward arrives during it,
    // because OnAdRewarded only raises a flag that Update reads later.
    adRewardAction = std::move(rewardAction);
    videoType = type;
}

void AdVideo::LoadAd() {
    // Until the three-second wait in Initialise ends, load stays false as well, so Update simply
    // tries again.
    if (!init) return;
    adReady = false;
    load = true;
    if (auto* launcher = adLancher.Get()) launcher->LoadAd({});
}

void AdVideo::OnAdLoaded(const Orrin::Ad::AdArgs&) {
    adReady = true;
}

void AdVideo::OnAdFailedToLoad(const Orrin::Ad::AdArgs&) {
    adReady = false;
    load = false;
}

void AdVideo::OnAdClosed(const Orrin::Ad::AdArgs&) {
    adReady = false;
    // With load cleared, the next Update requests a new video.
    load = false;
}

void AdVideo::OnAdRewarded(const Orrin::Ad::AdArgs&) {
    adReward = true;
}

void AdVideo::Start() {
    instance = this;
    StartRoutine(Initialise());
}

eng::Routine AdVideo::Initialise() {
    co_await eng::WaitGameSeconds(3.f);
    init = true;
}

void AdVideo::Update() {
    if (!load) LoadAd();
    if (!adReward) return;
    adReward = false;
    if (adRewardAction) {
        // Moved out and cleared before the call, so a new action stored while this one runs is not
        // wiped afterwards.
        eng::Action action = std::move(adRewardAction);
        adRewardAction = nullptr;
        action();
    }
    for (const auto& [type, name] : VideoTypeNameList) {
        if (type == videoType) {
            HistoryManager::InsertVideo(name, static_cast<int>(type), GameFlags::DebugMode ? 1 : 0);
            break;
        }
    }
}
