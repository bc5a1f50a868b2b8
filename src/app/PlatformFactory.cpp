#include "app/PlatformFactory.h"

#include "ads/HouseAdPanel.h"
#include "engine/platform/DesktopAdsSdk.h"

eng::PlatformServices MakeServices(const LaunchOptions& options) {
    eng::PlatformServices services = eng::PlatformServices::Desktop(options.headless);
    if (!options.headless) {
        eng::DesktopAdsSdk::Timing ads;
        ads.showSeconds = 3.f;
        ads.panel = HouseAdPanel::Maker();
        services.ads = std::make_shared<eng::DesktopAdsSdk>(ads);
    }
    return services;
}
