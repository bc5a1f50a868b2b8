#pragma once

#include <memory>

#include "app/LaunchOptions.h"
#include "app/Platform.h"
#include "engine/platform/PlatformServices.h"

// The platform for these options: headless, or a desktop window.
std::unique_ptr<Platform> MakePlatform(const LaunchOptions& options);
// The services for these options: the desktop's, headless ones touching nothing outside the process,
// with the house ads shown as a panel to close in a window.
eng::PlatformServices MakeServices(const LaunchOptions& options);
