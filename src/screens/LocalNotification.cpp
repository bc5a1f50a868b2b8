#include "screens/LocalNotification.h"

#include "engine/core/Log.h"
#include "engine/data/DateTime.h"
#include "screens/NotificationScheduler.h"

namespace {

std::shared_ptr<NotificationScheduler>& Current() {
    static std::shared_ptr<NotificationScheduler> current = std::make_shared<NotificationScheduler>();
    return current;
}

}  // namespace

NotificationScheduler& LocalNotification::Scheduler() {
    return *Current();
}

void LocalNotification::SetScheduler(std::shared_ptr<NotificationScheduler> scheduler) {
    Current() = scheduler ? std::move(scheduler) : std::make_shared<NotificationScheduler>();
    isInitialized = false;
}

void LocalNotification::Initialize() {
    if (isInitialized) return;
    isInitialized = true;
    Scheduler().RegisterChannel({ChannelId, "title", "des", 3, true});
}

void LocalNotification::RemoveAll() {
    Scheduler().CancelAll();
}

void LocalNotification::SetNotification(const std::string& title, const std::string& text, int delayTime,
                                        int badge, const std::string& smallIcon,
                                        const std::string& largeIcon) {
    const eng::DateTime fireTime = eng::DateTime::Now().AddSeconds(delayTime);
    eng::Log::Info("LocalNotification: " + title + " / " + text + " at " + fireTime.ToString());
    Scheduler().Schedule({ChannelId, title, text, fireTime, badge, smallIcon, largeIcon});
}
