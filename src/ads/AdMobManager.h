#pragma once

#include "ads/AdId.h"
#include "engine/core/Component.h"

namespace Orrin::Ad {

// Starts the ads SDK with the app's identifier when its scene starts, before any ad is asked for.
class AdMobManager : public eng::Component {
  public:
    AdId _appId;

    void Start() override;
};

}  // namespace Orrin::Ad
