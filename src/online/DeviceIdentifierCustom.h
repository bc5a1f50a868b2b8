#pragma once

#include <string>

// The device's identifier as the analytics client knows it, kept in the preference store so it stays
// the same for the installation.
class DeviceIdentifierCustom {
  public:
    static constexpr const char* SaveKey = "AnalyticsDeviceIdentifierSave";

    // The stored identifier; made and stored first when there is none. The desktop has no platform
    // device id, so a random one (32 hex digits) stands for this installation.
    static std::string DeviceIdentifier();
};
