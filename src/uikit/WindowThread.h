#pragma once

#include "engine/core/Component.h"

// The persistent host every window animation runs on, so they go on when a window's own object is
// switched off and across scene loads.
class WindowThread : public eng::Component {
  public:
    // The host, made on first use on a persistent object "WindowThread".
    static WindowThread& Host();
};
