#pragma once

#include <memory>

#include "app/LaunchOptions.h"
#include "app/Platform.h"

// The platform for these options: headless, or a desktop window.
std::unique_ptr<Platform> MakePlatform(const LaunchOptions& options);
