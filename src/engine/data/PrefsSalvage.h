#pragma once

#include <filesystem>

struct sqlite3;

namespace eng {

// Reads what can still be read out of a damaged preference file and copies it into a fresh store. A
// broken page stops a scan, so the rows are read three ways (in row order, in reverse row order, and
// key by key through the key index) and every row any of them reaches is kept; a row whose kind and
// value do not agree is left behind as damaged.
class PrefsSalvage {
  public:
    // Rows copied into the open store `into` (its table "prefs" must exist); 0 when nothing reads.
    static int CopyReadableRows(const std::filesystem::path& damaged, sqlite3* into);
};

}  // namespace eng
