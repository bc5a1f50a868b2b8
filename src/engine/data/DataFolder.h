#pragma once

#include <filesystem>

namespace eng {

// The game's folder for user data: $XDG_DATA_HOME/boardwright when that variable holds an absolute path,
// else ~/.local/share/boardwright. The folder is created when missing. An empty path (and a logged error)
// when no home is known or the folder cannot be made.
std::filesystem::path DataFolder();

// DataFolder()/prefs.db, or an empty path when there is no data folder.
std::filesystem::path DefaultPrefsPath();

}  // namespace eng
