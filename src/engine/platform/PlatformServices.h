#pragma once

#include <memory>

namespace eng {

class AdsSdk;
class AdvertisingIdClient;
class AnalyticsSdk;
class AudioBackend;
class Clock;
class DeviceInfo;
class HttpClient;
class InstallReferrerSource;
class LinkOpener;
class NotificationScheduler;
class WindowHost;

// Every service of the machine the game runs on, in one place: the app builds one set when it starts
// and installs it for the game; tests install one of their own. Each member is an interface with a
// desktop and a null implementation beside it.
struct PlatformServices {
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<AdsSdk> ads;
    std::shared_ptr<AdvertisingIdClient> advertisingId;
    std::shared_ptr<AnalyticsSdk> analytics;
    std::shared_ptr<LinkOpener> links;
    std::shared_ptr<DeviceInfo> device;
    std::shared_ptr<NotificationScheduler> notifications;
    std::shared_ptr<InstallReferrerSource> installReferrer;
    std::shared_ptr<AudioBackend> audio;
    // The screen, or none.
    std::shared_ptr<WindowHost> window;
    // Real time for the engine: the wall clock with a window, fixed steps without one.
    std::shared_ptr<Clock> clock;

    // The desktop's services. Headless ones touch nothing outside the process: no window, no sound
    // card, no browser, house ads that close by themselves.
    static PlatformServices Desktop(bool headless);
    // Services that do nothing and answer nothing.
    static PlatformServices Null();
    // Each empty member given its null implementation.
    PlatformServices Completed() const;
};

// The services the game uses now: headless desktop ones until others are installed.
PlatformServices& Services();
// Puts a whole set in place (empty members get null ones); returns the set it replaced.
PlatformServices InstallServices(PlatformServices services);

}  // namespace eng
