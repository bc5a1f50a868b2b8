#include "app/PlatformFactory.h"

#include "app/HeadlessPlatform.h"

std::unique_ptr<Platform> MakePlatform(const LaunchOptions&) {
    // The desktop window joins here once the renderer is in.
    return std::make_unique<HeadlessPlatform>();
}
