#pragma once

#include "engine/platform/DeviceInfo.h"

namespace eng {

// A device that tells nothing of itself: English, an unknown model and system, and the built version.
class NullDeviceInfo : public DeviceInfo {
  public:
    std::string SystemLanguage() const override { return "English"; }
    std::string Model() const override { return "unknown"; }
    std::string OperatingSystem() const override { return "unknown"; }
    std::string AppVersion() const override;
};

}  // namespace eng
