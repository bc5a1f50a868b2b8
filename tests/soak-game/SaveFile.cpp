/*
 * Checks, reads, changes or checkpoints a save through a short-lived SQLite connection, and asks
 * the engine's store whether it accepts the file. Nothing is kept between calls: each SQLite
 * method opens, works and closes by itself. These opens leave out SQLITE_OPEN_CREATE, so a missing
 * file is a failure and is not created.
 */
#include "SaveFile.h"

#include <sqlite3.h>

#include "engine/data/SqlitePrefs.h"

std::string SaveFile::IntegrityCheck(const std::filesystem::path& path) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        } else {
            // A file that is no database can get past the open, since SQLite reads it only when a
            // statement needs it. The message is copied here, before the close frees it.
            result = sqlite3_errmsg(db);
        }
        sqlite3_finalize(statement);
    }
    // SQLite normally hands out a handle even when the open fails, so the close stands outside the
    // check.
    sqlite3_close(db);
    return result;
}

std::map<std::string, std::string> SaveFile::Rows(const std::filesystem::path& path) {
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                const unsigned char* value = sqlite3_column_text(statement, 1);
                // A NULL value becomes an empty string, because a std::string must not be built
                // from a null pointer.
                rows[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] =
                    value ? reinterpret_cast<const char*>(value) : "";
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return rows;
}

bool SaveFile::SetInt(const std::filesystem::path& path, const std::string& key, int value) {
    sqlite3* db = nullptr;
    bool done = false;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, 1, ?2)", -1,
                               &statement, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(statement, 2, value);
            // An INSERT returns no rows, so SQLITE_DONE is its success; a locked file gives
            // another code and the result stays false.
            done = sqlite3_step(statement) == SQLITE_DONE;
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return done;
}

void SaveFile::Checkpoint(const std::filesystem::path& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
        sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

bool SaveFile::OpensInPlace(const std::filesystem::path& path) {
    std::unique_ptr<eng::SqlitePrefs> prefs = eng::SqlitePrefs::Open(path);
    return prefs && !prefs->MovedAside();
}
