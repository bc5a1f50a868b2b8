#pragma once

#include "ads/AdEventBase.h"
#include "ads/AdLauncher.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// A bottom banner: once the ad list is ready it loads a banner, retrying after every failure, and shows
// the first one that loads.
class AdBanner : public Orrin::Ad::AdEventBase {
  public:
    eng::Ref<Orrin::Ad::AdLauncher> adLauncher;
    bool isLoad = false;
    bool isShow = false;

    void Show();
    void Close();

    void OnAdLoaded(const Orrin::Ad::AdArgs& args) override;
    void OnAdFailedToLoad(const Orrin::Ad::AdArgs& args) override;
    void Start() override;

  private:
    eng::Routine BannerRoutine();
};
