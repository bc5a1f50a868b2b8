#include "app/PlatformFactory.h"

#include "ads/HouseAdPanel.h"
#include "app/DesktopPlatform.h"
#include "app/HeadlessPlatform.h"
#include "engine/platform/DesktopAdsSdk.h"

std::unique_ptr<Platform> MakePlatform(const LaunchOptions& options) {
    if (options.headless) return std::make_unique<HeadlessPlatform>();
    return std::make_unique<DesktopPlatform>();
}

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
