#pragma once

#include <string>

#include "engine/core/Callback.h"

// Stand-in for the rewarded video until the ads exist: every video counts as not watched, so the
// reward action never runs and nothing is granted.
class AdVideoSeam {
  public:
    static void ShowAd(const eng::Action& rewardAction, const std::string& videoType);
};
