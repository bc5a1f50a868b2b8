#pragma once

#include <string>

namespace eng {

// What the game may know about the device: its language, model, system and the app's version.
class DeviceInfo {
  public:
    virtual ~DeviceInfo() = default;
    // The system language by its English name ("Japanese", "Korean", "English", ...).
    virtual std::string SystemLanguage() const = 0;
    virtual std::string Model() const = 0;
    virtual std::string OperatingSystem() const = 0;
    virtual std::string AppVersion() const = 0;
};

}  // namespace eng
