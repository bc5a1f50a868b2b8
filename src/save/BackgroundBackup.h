#pragma once

#include "engine/core/Component.h"

// Backs the progress up to the server each time the app goes to the background, so the server copy
// is fresh when the player leaves. One lives on the persistent app object.
class BackgroundBackup : public eng::Component {
  public:
    // Tells the live instances that the app went to the background (true) or came back (false).
    static void ApplicationPaused(bool pause);

    void OnEnable() override;
    void OnDisable() override;
    // A fire-and-forget backup on going to the background; nothing on coming back.
    void OnApplicationPause(bool pause) override;
};
