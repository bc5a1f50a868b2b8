#include "app/PlatformFactory.h"

#include "ads/HouseAdPanel.h"
#include "engine/platform/DesktopAdsSdk.h"

eng::PlatformServices MakeServices(const LaunchOptions& options) {
    eng::PlatformServices services = eng::PlatformServices::Desktop(options.headless);
    eng::DesktopAdsSdk::Timing ads;
    eng::DesktopAdsSdk::ParseFault(options.adFault, ads.fault);
    // The banner strip takes no taps, so it is drawn headless too; full-screen ads wait for their close
    // button only where a player can press it.
    ads.bannerPanel = HouseAdPanel::Maker();
    if (!options.headless) {
        ads.showSeconds = 3.f;
        ads.panel = HouseAdPanel::Maker();
    }
    services.ads = std::make_shared<eng::DesktopAdsSdk>(ads);
    return services;
}
