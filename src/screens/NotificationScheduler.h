#pragma once

#include <string>
#include <vector>

#include "engine/data/DateTime.h"

// The platform's local notifications: a channel to post on, notifications scheduled for a moment,
// and cancelling all of them. The desktop build has no notification centre; its scheduler logs each
// call and keeps what would be scheduled, so the game and its tests can see it.
class NotificationScheduler {
  public:
    struct Channel {
        std::string id;
        std::string name;
        std::string description;
        int importance = 3;
        bool showBadge = true;
    };
    struct Notification {
        std::string channelId;
        std::string title;
        std::string text;
        eng::DateTime fireTime;
        int badge = 0;
        std::string smallIcon;
        std::string largeIcon;
    };

    virtual ~NotificationScheduler() = default;
    virtual void RegisterChannel(const Channel& channel);
    virtual void Schedule(const Notification& notification);
    virtual void CancelAll();

    const std::vector<Channel>& channels() const { return channels_; }
    // What is scheduled now, in the order it was asked for.
    const std::vector<Notification>& scheduled() const { return scheduled_; }

  private:
    std::vector<Channel> channels_;
    std::vector<Notification> scheduled_;
};
