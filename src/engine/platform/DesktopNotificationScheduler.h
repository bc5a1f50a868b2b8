#pragma once

#include <vector>

#include "engine/platform/NotificationScheduler.h"

namespace eng {

// Notifications on a desktop, which has no notification centre: each channel is logged and what would
// be scheduled is kept, so the game and its tests can see it.
class DesktopNotificationScheduler : public NotificationScheduler {
  public:
    void RegisterChannel(const Channel& channel) override;
    void Schedule(const Notification& notification) override;
    void CancelAll() override;

    const std::vector<Channel>& channels() const { return channels_; }
    // What is scheduled now, in the order it was asked for.
    const std::vector<Notification>& scheduled() const { return scheduled_; }

  private:
    std::vector<Channel> channels_;
    std::vector<Notification> scheduled_;
};

}  // namespace eng
