/*
 * Finds the folder for user data and makes sure it exists. The base comes from the environment,
 * then from the user database, and a candidate counts only when it is an absolute path. Failure
 * travels up as an empty path, so callers must test for it.
 */
#include "engine/data/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"

namespace eng {

namespace {

constexpr const char* kAppFolder = "boardwright";

std::filesystem::path HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return home;
    // Covers processes started without a usable HOME, by asking the user database for the real
    // user's home.
    const passwd* entry = getpwuid(getuid());
    if (entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] == '/') return entry->pw_dir;
    return {};
}

std::filesystem::path DataHome() {
    // A relative XDG_DATA_HOME is invalid and is ignored, as the base-directory rules say.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return xdg;
    const std::filesystem::path home = HomeFolder();
    if (home.empty()) return {};
    return home / ".local" / "share";
}

}  // namespace

std::filesystem::path DataFolder() {
    const std::filesystem::path base = DataHome();
    if (base.empty()) {
        Log::Error("DataFolder: neither XDG_DATA_HOME nor a home folder is known");
        return {};
    }
    const std::filesystem::path folder = base / kAppFolder;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error)) {
        Log::Error("DataFolder: cannot create " + folder.string() + ": " + error.message());
        return {};
    }
    return folder;
}

std::filesystem::path DefaultPrefsPath() {
    const std::filesystem::path folder = DataFolder();
    // The empty check matters: an empty path joined with the file name would give a relative path
    // in the working directory.
    return folder.empty() ? folder : folder / "prefs.db";
}

}  // namespace eng
