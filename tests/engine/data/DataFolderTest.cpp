/*
 * Checks where the data folder and the preference file are placed, by pointing XDG_DATA_HOME and
 * HOME into a temporary folder.
 */
#include "engine/data/DataFolder.h"

#include <gtest/gtest.h>

#include <string>

#include "ScopedEnv.h"
#include "engine/core/LogCapture.h"
#include "support/TempFolder.h"

TEST(DataFolder, UsesXdgDataHomeAndCreatesTheFolder) {
    TempFolder temp;
    const std::string xdg = (temp / "xdg").string();
    ScopedEnv env("XDG_DATA_HOME", xdg.c_str());
    const auto folder = eng::DataFolder();
    EXPECT_EQ(folder, temp / "xdg" / "boardwright");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(eng::DefaultPrefsPath(), temp / "xdg" / "boardwright" / "prefs.db");
}

TEST(DataFolder, FallsBackToTheHomeFolder) {
    TempFolder temp;
    const std::string home = temp.Path().string();
    ScopedEnv homeEnv("HOME", home.c_str());
    // Unset, empty and relative values all count as no XDG folder, so the path is built under HOME
    // instead.
    for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/path"}) {
        ScopedEnv env("XDG_DATA_HOME", xdg);
        EXPECT_EQ(eng::DataFolder(), temp / ".local" / "share" / "boardwright") << (xdg ? xdg : "(unset)");
    }
}

TEST(DataFolder, ReportsAFolderThatCannotBeMade) {
    TempFolder temp;
    // A plain file stands where the parent folder is expected, so no folder can be created below
    // it. Both functions then return an empty path, and the error names that parent.
    TempFolder::Write(temp / "file", "not a folder");
    const std::string xdg = (temp / "file").string();
    ScopedEnv env("XDG_DATA_HOME", xdg.c_str());
    eng::LogCapture log;
    EXPECT_TRUE(eng::DataFolder().empty());
    EXPECT_TRUE(eng::DefaultPrefsPath().empty());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, xdg));
}
