#pragma once

#include <string>

// The game's local notifications, posted on one channel through the platform's scheduler.
class LocalNotification {
  public:
    static constexpr const char* ChannelId = "ChannelId";
    static inline bool isInitialized = false;

    // Registers the channel, once per run.
    static void Initialize();
    // Cancels every scheduled and shown notification of the app.
    static void RemoveAll();
    // Schedules a notification delayTime seconds from now and logs it.
    static void SetNotification(const std::string& title, const std::string& text, int delayTime, int badge,
                                const std::string& smallIcon, const std::string& largeIcon);
};
