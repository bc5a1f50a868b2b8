#pragma once

#include <vector>

#include "ads/AdId.h"
#include "ads/AdViewBase.h"
#include "engine/platform/AdsSdk.h"

namespace Orrin::Ad {

// The rewarded-video ad unit over the SDK's single rewarded video.
class AdMobRewardBasedVideoView : public AdViewBase {
  public:
    AdId _appId;
    std::vector<AdId> _testDeviceId;

    void LoadAd(const std::vector<IAdEvent*>& events) override;
    void ShowAd(const std::vector<IAdEvent*>& events) override;

  private:
    eng::AdsSdkAd* video_ = nullptr;
};

}  // namespace Orrin::Ad
