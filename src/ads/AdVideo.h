#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdEventBase.h"
#include "ads/AdLauncher.h"
#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// The rewarded-video service: keeps a video loaded, shows it on request and pays the reward once the
// player has watched it to the end.
class AdVideo : public Orrin::Ad::AdEventBase {
  public:
    enum class VideoType { LoginBonus = 1, StageItem = 2, Life = 3 };
    static const std::vector<std::pair<VideoType, std::string>> VideoTypeNameList;

    eng::Ref<Orrin::Ad::AdLauncher> adLancher;
    bool adReady = false;
    bool init = false;
    bool load = false;
    bool adReward = false;
    eng::Action adRewardAction;
    VideoType videoType = VideoType::LoginBonus;

    // The service in force, or null.
    static AdVideo* Instance() { return instance.Get(); }
    // Shows a video when one is ready; the action runs once it has been watched. Without a ready video
    // nothing happens and the action is dropped.
    static void ShowAd(eng::Action rewardAction, VideoType type);
    void _ShowAd(eng::Action rewardAction, VideoType type);
    void LoadAd();

    void OnAdLoaded(const Orrin::Ad::AdArgs& args) override;
    void OnAdFailedToLoad(const Orrin::Ad::AdArgs& args) override;
    void OnAdClosed(const Orrin::Ad::AdArgs& args) override;
    void OnAdRewarded(const Orrin::Ad::AdArgs& args) override;

    void Start() override;
    void Update() override;

  private:
    static inline eng::Ref<AdVideo> instance;
    eng::Routine Initialise();
};
