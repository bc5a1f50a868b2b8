#pragma once

#include "engine/core/Component.h"

// Sends a screen view named after the active scene when its scene starts.
class GoogleAnalyticsScreen : public eng::Component {
  public:
    void Start() override;
};
