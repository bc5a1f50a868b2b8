#include "app/PlatformFactory.h"

#include "app/DesktopPlatform.h"
#include "app/HeadlessPlatform.h"

std::unique_ptr<Platform> MakePlatform(const LaunchOptions& options) {
    if (options.headless) return std::make_unique<HeadlessPlatform>();
    return std::make_unique<DesktopPlatform>();
}
