#pragma once

#include <string>

#include "engine/core/Component.h"

// Schedules the reminders while the game is away: "lives are full again" when lives are missing,
// and "come back and play"; coming back cancels them. Lives on the persistent app object.
class LocalNotificationController : public eng::Component {
  public:
    static constexpr int ReturnBadgeAfterLives = 2;
    // Fires the reminders after a few seconds, to try them out.
    bool isDebug = false;

    void Start() override;
    void OnApplicationPause(bool paused) override;
    // The app quits (the player asked for it).
    void OnDestroy() override;

    // Schedules the reminders that apply now (none when the player switched them off).
    void SetNotification();
    void SetNotification(const std::string& title, const std::string& text, int delayTime, int badgeNumber);
};
