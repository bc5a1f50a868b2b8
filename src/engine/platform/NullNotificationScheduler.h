#pragma once

#include "engine/platform/NotificationScheduler.h"

namespace eng {

// Notifications where none can be posted: every call does nothing.
class NullNotificationScheduler : public NotificationScheduler {
  public:
    void RegisterChannel(const Channel&) override {}
    void Schedule(const Notification&) override {}
    void CancelAll() override {}
};

}  // namespace eng
