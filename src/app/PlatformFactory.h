#pragma once

#include "app/LaunchOptions.h"
#include "engine/platform/PlatformServices.h"

// The services for these options: the desktop's with a window, or headless ones touching nothing outside
// the process; in a window the house ads are a panel to close.
eng::PlatformServices MakeServices(const LaunchOptions& options);
