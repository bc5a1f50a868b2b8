#pragma once

#include "engine/core/Component.h"

// The one persistent app object of the boot scene. The player's server identity and the steps after a
// login hang here once the online client exists.
class MainManager : public eng::Component {
  public:
    // The live manager, or null before the boot scene made it.
    static MainManager* Instance();

    void Awake() override;
};
