#pragma once

#include "engine/core/Component.h"
#include "engine/net/HttpClient.h"

namespace Orrin::Ad {

// Marks the persistent "Ad Thread" object that hosts the ad list and identifier routines; it lets the
// shared HTTP client move on each frame.
class AdThread : public eng::Component {
  public:
    void Update() override { eng::HttpClient::Shared().Poll(); }
};

}  // namespace Orrin::Ad
