#pragma once

#include "engine/core/Callback.h"

// Stand-in for an interstitial ad slot until the ads exist: loading does nothing and showing finishes
// at once, so the flow after the ad goes on.
class InterstitialSeam {
  public:
    void LoadInterstitial();
    void ShowInterstitial(const eng::Action& finish);
};
