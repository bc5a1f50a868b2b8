#pragma once

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/platform/AdsSdk.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/PlatformServices.h"

namespace Orrin::Ad {

// Marks the persistent "Ad Thread" object that hosts the ad list and identifier routines; each frame it
// lets the shared HTTP client and the ads SDK move on.
class AdThread : public eng::Component {
  public:
    void Update() override {
        eng::Services().http->Poll();
        eng::Services().ads->Update(eng::Time::unscaledDeltaTime());
    }
};

}  // namespace Orrin::Ad
