/*
 * Passes the game's notifications to the platform's scheduler. Each one names the channel by
 * ChannelId, so Initialize has to come before the first SetNotification.
 */
#include "screens/LocalNotification.h"

#include "engine/core/Log.h"
#include "engine/data/DateTime.h"
#include "engine/platform/NotificationScheduler.h"
#include "engine/platform/PlatformServices.h"

void LocalNotification::Initialize() {
    if (isInitialized) return;
    isInitialized = true;
    eng::Services().notifications->RegisterChannel({ChannelId, "title", "des", 3, true});
}

void LocalNotification::RemoveAll() {
    eng::Services().notifications->CancelAll();
}

void LocalNotification::SetNotification(const std::string& title, const std::string& text, int delayTime,
                                        int badge, const std::string& smallIcon,
                                        const std::string& largeIcon) {
    // The delay becomes a fixed moment: a call at 12:00:00 with 90 gives 12:01:30. Zero means now.
    const eng::DateTime fireTime = eng::DateTime::Now().AddSeconds(delayTime);
    eng::Log::Info("LocalNotification: " + title + " / " + text + " at " + fireTime.ToString());
    eng::Services().notifications->Schedule({ChannelId, title, text, fireTime, badge, smallIcon, largeIcon});
}
