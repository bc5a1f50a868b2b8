#pragma once

#include <optional>
#include <string>

#include "engine/platform/DeviceInfo.h"

namespace eng {

// The desktop as a device: the language from the locale, model and system from uname, and the version
// the app was built as. Each value can be fixed instead.
class DesktopDeviceInfo : public DeviceInfo {
  public:
    struct Overrides {
        std::optional<std::string> systemLanguage;
        std::optional<std::string> model;
        std::optional<std::string> operatingSystem;
        std::optional<std::string> appVersion;
    };
    DesktopDeviceInfo() = default;
    explicit DesktopDeviceInfo(Overrides overrides) : overrides_(std::move(overrides)) {}

    std::string SystemLanguage() const override;
    std::string Model() const override;
    std::string OperatingSystem() const override;
    std::string AppVersion() const override;

    // The language name of a locale such as "ko_KR.UTF-8"; "English" for an unknown or empty one.
    static std::string LanguageOfLocale(const std::string& locale);

  private:
    Overrides overrides_;
};

}  // namespace eng
