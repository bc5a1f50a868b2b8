/*
 * Builds sets of platform services and holds the one in use. Desktop picks the implementations for
 * a headless or a windowed run, Null starts from an empty set, and Completed fills whatever is
 * missing. InstallServices swaps a completed set into a single static object, which Services hands
 * out by reference.
 */
#include "engine/platform/PlatformServices.h"

#include "engine/core/Clock.h"
#include "engine/platform/AudioBackend.h"
#include "engine/platform/AudioFactory.h"
#include "engine/platform/DesktopAdsSdk.h"
#include "engine/platform/DesktopAdvertisingIdClient.h"
#include "engine/platform/DesktopAnalyticsSdk.h"
#include "engine/platform/DesktopDeviceInfo.h"
#ifndef __EMSCRIPTEN__
#include "engine/platform/DesktopHttpClient.h"
#endif
#include "engine/platform/DesktopInstallReferrerSource.h"
#ifndef __EMSCRIPTEN__
#include "engine/platform/DesktopLinkOpener.h"
#endif
#include "engine/platform/DesktopNotificationScheduler.h"
#include "engine/platform/DesktopWindowHost.h"
#include "engine/platform/NullAdsSdk.h"
#include "engine/platform/NullAdvertisingIdClient.h"
#include "engine/platform/NullAnalyticsSdk.h"
#include "engine/platform/NullAudio.h"
#include "engine/platform/NullDeviceInfo.h"
#include "engine/platform/NullHttpClient.h"
#include "engine/platform/NullInstallReferrerSource.h"
#include "engine/platform/NullLinkOpener.h"
#include "engine/platform/NullNotificationScheduler.h"
#include "engine/platform/NullWindowHost.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/WebHttpClient.h"
#include "engine/platform/WebLinkOpener.h"
#include "engine/platform/WebWindowHost.h"
#endif

namespace eng {
namespace {

// Puts a default-constructed Fallback in an empty member and leaves a filled one alone. Fallback
// must derive from Service for the pointer to convert.
template <typename Service, typename Fallback>
void Fill(std::shared_ptr<Service>& member) {
    if (!member) member = std::make_shared<Fallback>();
}

// The set in use, built at the first call by either Services or InstallServices. It starts
// headless, so that merely asking for a service opens no window or sound device.
PlatformServices& Installed() {
    static PlatformServices services = PlatformServices::Desktop(true);
    return services;
}

}  // namespace

#ifdef __EMSCRIPTEN__
// In the browser build the machine is the page: fetch, new tabs and the canvas.
PlatformServices PlatformServices::Desktop(bool headless) {
    PlatformServices services;
    services.http = std::make_shared<WebHttpClient>();
    services.ads = std::make_shared<DesktopAdsSdk>();
    services.advertisingId = std::make_shared<DesktopAdvertisingIdClient>();
    services.analytics = std::make_shared<DesktopAnalyticsSdk>();
    services.device = std::make_shared<DesktopDeviceInfo>();
    services.notifications = std::make_shared<DesktopNotificationScheduler>();
    services.installReferrer = std::make_shared<DesktopInstallReferrerSource>();
    services.links = std::make_shared<WebLinkOpener>();
    // The set in place before the game installs its own touches no device, as on the desktop.
    services.audio =
        headless ? std::shared_ptr<AudioBackend>(std::make_shared<NullAudio>()) : AudioFactory::Create();
    // The two branches make pointers to unrelated classes, so one is converted to the shared base
    // first; the conditional would not compile without it.
    services.window = headless ? std::shared_ptr<WindowHost>(std::make_shared<NullWindowHost>())
                               : std::make_shared<WebWindowHost>();
    services.clock =
        headless ? std::shared_ptr<Clock>(std::make_shared<ManualClock>()) : std::make_shared<SteadyClock>();
    return services;
}
#else
PlatformServices PlatformServices::Desktop(bool headless) {
    PlatformServices services;
    services.http = std::make_shared<DesktopHttpClient>();
    services.ads = std::make_shared<DesktopAdsSdk>();
    services.advertisingId = std::make_shared<DesktopAdvertisingIdClient>();
    services.analytics = std::make_shared<DesktopAnalyticsSdk>();
    services.device = std::make_shared<DesktopDeviceInfo>();
    services.notifications = std::make_shared<DesktopNotificationScheduler>();
    services.installReferrer = std::make_shared<DesktopInstallReferrerSource>();
    // Links, audio, window and clock depend on the mode. The clock has to match the window:
    // NullWindowHost reports a fixed step and gets the manual clock, DesktopWindowHost does not
    // and gets the steady one.
    if (headless) {
        services.links = std::make_shared<NullLinkOpener>();
        services.audio = std::make_shared<NullAudio>();
        services.window = std::make_shared<NullWindowHost>();
        services.clock = std::make_shared<ManualClock>();
    } else {
        services.links = std::make_shared<DesktopLinkOpener>();
        services.audio = AudioFactory::Create();
        services.window = std::make_shared<DesktopWindowHost>();
        services.clock = std::make_shared<SteadyClock>();
    }
    return services;
}
#endif

// An empty set, completed, has a null implementation in every member.
PlatformServices PlatformServices::Null() {
    return PlatformServices{}.Completed();
}

// Works on a copy, so the set it is called on keeps its gaps. Filled members are shared with the
// copy, not duplicated. A service added to the struct needs its own Fill line here, or it may stay
// null after installation.
PlatformServices PlatformServices::Completed() const {
    PlatformServices services = *this;
    Fill<HttpClient, NullHttpClient>(services.http);
    Fill<AdsSdk, NullAdsSdk>(services.ads);
    Fill<AdvertisingIdClient, NullAdvertisingIdClient>(services.advertisingId);
    Fill<AnalyticsSdk, NullAnalyticsSdk>(services.analytics);
    Fill<LinkOpener, NullLinkOpener>(services.links);
    Fill<DeviceInfo, NullDeviceInfo>(services.device);
    Fill<NotificationScheduler, NullNotificationScheduler>(services.notifications);
    Fill<InstallReferrerSource, NullInstallReferrerSource>(services.installReferrer);
    Fill<AudioBackend, NullAudio>(services.audio);
    Fill<WindowHost, NullWindowHost>(services.window);
    Fill<Clock, ManualClock>(services.clock);
    return services;
}

// The reference stays good across InstallServices, which assigns into the same object, but the
// pointers inside it change. Code that holds on to a single service across a swap should copy its
// shared_ptr.
PlatformServices& Services() {
    return Installed();
}

PlatformServices InstallServices(PlatformServices services) {
    // The old set is moved out before the new one is assigned, and the caller then owns it.
    // Passing it back to InstallServices restores it, as a test would do; dropping it releases the
    // services nobody else holds.
    PlatformServices previous = std::move(Installed());
    Installed() = services.Completed();
    return previous;
}

}  // namespace eng
