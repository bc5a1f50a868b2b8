#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Component.h"

namespace Orrin::Ad {

// Fires scene actions on the ad list's state each frame: loaded, failed, or shown.
class AdManagerListener : public eng::Component {
  public:
    eng::Action _loaded;
    eng::Action _failedToLoad;
    eng::Action _show;
    // Removes the listener once it has reported the list loaded or failed.
    bool _loadedDestroy = false;

    void Update() override;
};

}  // namespace Orrin::Ad
