#pragma once

#include "engine/core/Component.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/PlatformServices.h"

namespace Orrin::Json {

// Marks the persistent "Json Thread" object that hosts the request routines of one reply type. Each
// frame it lets the shared HTTP client move on, so transfers abandoned after a time-out still drain.
class JsonThread : public eng::Component {
  public:
    void Update() override { eng::Services().http->Poll(); }
};

}  // namespace Orrin::Json
