/*
 * Answers questions about the device from the environment, uname and a build-time version. Each
 * getter looks first at one shared set of overrides and asks the system only when its field is
 * unset.
 */
#include "engine/data/DeviceInfo.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <map>

namespace eng {
namespace {

DeviceInfo::Overrides& CurrentOverrides() {
    static DeviceInfo::Overrides overrides;
    return overrides;
}

std::string FirstSetVariable(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        // A variable that is set but empty counts as unset, so the search moves on to the next
        // name.
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "";
}

}  // namespace

std::string DeviceInfo::LanguageOfLocale(const std::string& locale) {
    static const std::map<std::string, std::string> names = {
        {"ja", "Japanese"}, {"ko", "Korean"},  {"en", "English"}, {"zh", "Chinese"},    {"fr", "French"},
        {"de", "German"},   {"es", "Spanish"}, {"it", "Italian"}, {"pt", "Portuguese"}, {"ru", "Russian"},
    };
    // Keeps the part before the region or encoding: "ko_KR.UTF-8" gives "ko". With no separator
    // the whole text is the code, and "C" ends up as English.
    std::string code = locale.substr(0, locale.find_first_of("_.@-"));
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto found = names.find(code);
    return found == names.end() ? "English" : found->second;
}

std::string DeviceInfo::SystemLanguage() {
    // An override is returned as given, so it must be a language name such as "Korean", not a
    // locale.
    if (CurrentOverrides().systemLanguage) return *CurrentOverrides().systemLanguage;
    return LanguageOfLocale(FirstSetVariable({"LC_ALL", "LC_MESSAGES", "LANG"}));
}

std::string DeviceInfo::Model() {
    if (CurrentOverrides().model) return *CurrentOverrides().model;
    utsname names{};
    if (uname(&names) == 0) return std::string(names.machine);
    return "unknown";
}

std::string DeviceInfo::OperatingSystem() {
    if (CurrentOverrides().operatingSystem) return *CurrentOverrides().operatingSystem;
    utsname names{};
    if (uname(&names) == 0) return std::string(names.sysname) + " " + names.release;
    return "unknown";
}

std::string DeviceInfo::AppVersion() {
    if (CurrentOverrides().appVersion) return *CurrentOverrides().appVersion;
    return BW_APP_VERSION;
}

void DeviceInfo::SetOverrides(Overrides overrides) {
    // Replaces the whole set: fields left empty go back to the real values, and a default
    // Overrides clears them all.
    CurrentOverrides() = std::move(overrides);
}

}  // namespace eng
