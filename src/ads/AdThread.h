#pragma once

#include "ads/AdsSdk.h"
#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"

namespace Orrin::Ad {

// Marks the persistent "Ad Thread" object that hosts the ad list and identifier routines; each frame it
// lets the shared HTTP client and the ads SDK move on.
class AdThread : public eng::Component {
  public:
    void Update() override {
        eng::HttpClient::Shared().Poll();
        eng::AdsSdk::Current().Update(eng::Time::unscaledDeltaTime());
    }
};

}  // namespace Orrin::Ad
