/*
 * Keeps channels and notifications in lists in the order they were added; cancelling clears the
 * notifications but leaves the channels registered.
 */
#include "engine/platform/DesktopNotificationScheduler.h"

#include "engine/core/Log.h"

namespace eng {

void DesktopNotificationScheduler::RegisterChannel(const Channel& channel) {
    channels_.push_back(channel);
    Log::Info("Notification channel: " + channel.id);
}

void DesktopNotificationScheduler::Schedule(const Notification& notification) {
    scheduled_.push_back(notification);
}

void DesktopNotificationScheduler::CancelAll() {
    scheduled_.clear();
}

}  // namespace eng
