#pragma once

#include <string>

#include "engine/data/DateTime.h"

namespace eng {

// The platform's local notifications: a channel to post on, notifications scheduled for a moment,
// and cancelling all of them.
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
        DateTime fireTime;
        int badge = 0;
        std::string smallIcon;
        std::string largeIcon;
    };

    virtual ~NotificationScheduler() = default;
    virtual void RegisterChannel(const Channel& channel) = 0;
    virtual void Schedule(const Notification& notification) = 0;
    virtual void CancelAll() = 0;
};

}  // namespace eng
