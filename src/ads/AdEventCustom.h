#pragma once

#include "ads/AdEventBase.h"
#include "ads/AdLauncher.h"
#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// The interstitial trigger: shows the waiting overlay while the ad loads, gives up after the time-out,
// and runs the finish action exactly once however the sequence ends.
class AdEventCustom : public Orrin::Ad::AdEventBase {
  public:
    eng::Ref<Orrin::Ad::AdLauncher> adLancherIntersitital;
    bool adLoading = false;
    bool adClose = false;
    bool adShow = false;
    float loadingTime = 0.1f;
    eng::Action adFinishAction;
    float timeOut = 0.f;

    void LoadInterstitial();
    void ShowInterstitial(eng::Action finish);
    void Load(bool loading);

    void OnAdClosed(const Orrin::Ad::AdArgs& args) override;
    void Update() override;

  private:
    eng::Routine ShowRoutine(eng::Action finish);
    void Finish();
};
