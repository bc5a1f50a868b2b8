#pragma once

#include <filesystem>
#include <map>
#include <string>

// A look at a game save file from outside the game: SQLite's own verdict and the rows it holds.
class SaveFile {
  public:
    // "ok", SQLite's first complaint, or "cannot open".
    static std::string IntegrityCheck(const std::filesystem::path& path);
    // Every row of the preference table, key to value as text; empty when it does not read.
    static std::map<std::string, std::string> Rows(const std::filesystem::path& path);
    // Writes one integer row as the game would (kind 1).
    static bool SetInt(const std::filesystem::path& path, const std::string& key, int value);
    // Writes the journal back into the file, so a copy of the file alone is the whole save.
    static void Checkpoint(const std::filesystem::path& path);
    // True when the engine's store opens the file as it is, without moving it aside.
    static bool OpensInPlace(const std::filesystem::path& path);
};
