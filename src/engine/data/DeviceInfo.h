#pragma once

#include <optional>
#include <string>

namespace eng {

// What the game may know about the device: its language, model, system and the app's version. Each
// value can be fixed for tests.
class DeviceInfo {
  public:
    // The system language by its English name ("Japanese", "Korean", "English", ...), from the locale.
    static std::string SystemLanguage();
    static std::string Model();
    static std::string OperatingSystem();
    static std::string AppVersion();

    struct Overrides {
        std::optional<std::string> systemLanguage;
        std::optional<std::string> model;
        std::optional<std::string> operatingSystem;
        std::optional<std::string> appVersion;
    };
    static void SetOverrides(Overrides overrides);
    // The language name of a locale such as "ko_KR.UTF-8"; "English" for an unknown or empty one.
    static std::string LanguageOfLocale(const std::string& locale);
};

}  // namespace eng
