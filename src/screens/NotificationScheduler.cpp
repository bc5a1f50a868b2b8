/*
 * Keeps channels and notifications in memory without delivering them. CancelAll empties the
 * notifications but leaves the channels registered.
 */
#include "screens/NotificationScheduler.h"

#include "engine/core/Log.h"

void NotificationScheduler::RegisterChannel(const Channel& channel) {
    channels_.push_back(channel);
    eng::Log::Info("Notification channel: " + channel.id);
}

void NotificationScheduler::Schedule(const Notification& notification) {
    scheduled_.push_back(notification);
}

void NotificationScheduler::CancelAll() {
    scheduled_.clear();
}
