/*
 * Answers each question from its override if one is set, otherwise from the environment, uname or
 * the built-in version. An override holding an empty string still counts, because the optional is
 * tested and not its text.
 */
#include "engine/platform/DesktopDeviceInfo.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <map>

namespace eng {
namespace {

// A variable that is set but empty is passed over like an unset one.
std::string FirstSetVariable(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "";
}

}  // namespace

std::string DesktopDeviceInfo::LanguageOfLocale(const std::string& locale) {
    static const std::map<std::string, std::string> names = {
        {"ja", "Japanese"}, {"ko", "Korean"},  {"en", "English"}, {"zh", "Chinese"},    {"fr", "French"},
        {"de", "German"},   {"es", "Spanish"}, {"it", "Italian"}, {"pt", "Portuguese"}, {"ru", "Russian"},
    };
    // "ko_KR.UTF-8" gives "ko" and "zh-TW" gives "zh". With no separator the whole text is kept,
    // so "C" becomes "c", is not found and ends as English.
    std::string code = locale.substr(0, locale.find_first_of("_.@-"));
    // tolower is undefined for negative values, which a plain char can hold.
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto found = names.find(code);
    return found == names.end() ? "English" : found->second;
}

std::string DesktopDeviceInfo::SystemLanguage() const {
    if (overrides_.systemLanguage) return *overrides_.systemLanguage;
    // LC_ALL overrides the others in POSIX, and LANG is the fallback, so the order matters.
    return LanguageOfLocale(FirstSetVariable({"LC_ALL", "LC_MESSAGES", "LANG"}));
}

std::string DesktopDeviceInfo::Model() const {
    if (overrides_.model) return *overrides_.model;
    utsname names{};
    if (uname(&names) == 0) return std::string(names.machine);
    return "unknown";
}

std::string DesktopDeviceInfo::OperatingSystem() const {
    if (overrides_.operatingSystem) return *overrides_.operatingSystem;
    utsname names{};
    if (uname(&names) == 0) return std::string(names.sysname) + " " + names.release;
    return "unknown";
}

std::string DesktopDeviceInfo::AppVersion() const {
    if (overrides_.appVersion) return *overrides_.appVersion;
    return BW_APP_VERSION;
}

}  // namespace eng
