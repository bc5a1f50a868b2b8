/*
 * Rescues rows from a damaged preference database by running several reads over it and feeding
 * each row through one shared insert. CopyReadableRows opens the damaged file read-only, prepares
 * the insert on the target store and runs both scans and the key lookups inside one transaction.
 * CopyScan does the copying for all of them and drops rows that LooksWhole turns down. The reads
 * overlap on purpose, and the insert ignores keys already copied, so a row counts once.
 */
#include "engine/data/PrefsSalvage.h"

#include <sqlite3.h>

#include <string>
#include <vector>

namespace eng {

namespace {

// One statement on the damaged file; finalised when it goes.
struct DamagedStatement {
    sqlite3_stmt* statement = nullptr;
    // A failed prepare leaves the pointer null; CopyScan and the others test for that, and
    // sqlite3_finalize ignores it.
    DamagedStatement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &statement, nullptr); }
    ~DamagedStatement() { sqlite3_finalize(statement); }
    DamagedStatement(const DamagedStatement&) = delete;
    DamagedStatement& operator=(const DamagedStatement&) = delete;
};

// A kind and a value that belong together, as the store writes them.
bool LooksWhole(sqlite3_stmt* row, int keyColumn) {
    if (sqlite3_column_type(row, keyColumn) != SQLITE_TEXT) return false;
    const int kind = sqlite3_column_int(row, keyColumn + 1);
    const int type = sqlite3_column_type(row, keyColumn + 2);
    switch (kind) {
        case 1:
            return type == SQLITE_INTEGER;
        // A NaN is stored as NULL, so NULL is a proper value for this kind.
        case 2:
            return type == SQLITE_FLOAT || type == SQLITE_NULL || type == SQLITE_INTEGER;
        case 3:
            return type == SQLITE_TEXT || type == SQLITE_BLOB;
        default:
            return false;
    }
}

// Copies the rows a scan reaches (key, kind, value from column 0) until the scan ends or hits damage.
int CopyScan(sqlite3_stmt* scan, sqlite3_stmt* insert) {
    int copied = 0;
    if (scan == nullptr) return 0;
    // Damage shows up as a result other than SQLITE_ROW, which ends the loop just as the normal
    // end does; rows copied so far are kept.
    while (sqlite3_step(scan) == SQLITE_ROW) {
        if (!LooksWhole(scan, 0)) continue;
        // SQLite refuses new bindings on a statement that has been stepped and not reset.
        sqlite3_reset(insert);
        for (int column = 0; column < 3; ++column)
            sqlite3_bind_value(insert, column + 1, sqlite3_column_value(scan, column));
        // An ignored duplicate also finishes with SQLITE_DONE but changes no row, so the change
        // count keeps it out of the total.
        if (sqlite3_step(insert) == SQLITE_DONE && sqlite3_changes(sqlite3_db_handle(insert)) > 0) ++copied;
    }
    sqlite3_reset(insert);
    return copied;
}

// The keys the key index still lists, read until it ends or hits damage.
std::vector<std::string> IndexedKeys(sqlite3* damaged) {
    std::vector<std::string> keys;
    // The index holds the keys itself, so this list needs no table pages. If the index cannot be
    // used the prepare fails and the list is empty.
    DamagedStatement list(damaged, "SELECT key FROM prefs INDEXED BY sqlite_autoindex_prefs_1 ORDER BY key");
    if (list.statement == nullptr) return keys;
    while (sqlite3_step(list.statement) == SQLITE_ROW) {
        if (sqlite3_column_type(list.statement, 0) != SQLITE_TEXT) continue;
        keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list.statement, 0)),
                          static_cast<size_t>(sqlite3_column_bytes(list.statement, 0)));
    }
    return keys;
}

// Looks up each key separately, so a broken page costs only the keys that need it and the loop
// goes on with the next one.
int CopyKeyByKey(sqlite3* damaged, sqlite3_stmt* insert) {
    DamagedStatement lookup(damaged, "SELECT key, kind, value FROM prefs WHERE key = ?1");
    if (lookup.statement == nullptr) return 0;
    int copied = 0;
    for (const std::string& key : IndexedKeys(damaged)) {
        sqlite3_reset(lookup.statement);
        sqlite3_bind_text(lookup.statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        copied += CopyScan(lookup.statement, insert);
    }
    return copied;
}

}  // namespace

int PrefsSalvage::CopyReadableRows(const std::filesystem::path& damagedPath, sqlite3* into) {
    sqlite3* damaged = nullptr;
    if (sqlite3_open_v2(damagedPath.c_str(), &damaged, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it has to be closed too.
        sqlite3_close_v2(damaged);
        return 0;
    }
    sqlite3_stmt* insert = nullptr;
    int copied = 0;
    if (sqlite3_prepare_v2(into, "INSERT OR IGNORE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", -1,
                           &insert, nullptr) == SQLITE_OK) {
        sqlite3_exec(into, "BEGIN", nullptr, nullptr, nullptr);
        // With rows 1 to 10 and a broken page holding 5 and 6, the first scan copies 1 to 4 and
        // the second 10 down to 7; the key lookups then try 5 and 6 again.
        for (const char* order : {"SELECT key, kind, value FROM prefs ORDER BY rowid",
                                  "SELECT key, kind, value FROM prefs ORDER BY rowid DESC"}) {
            DamagedStatement scan(damaged, order);
            copied += CopyScan(scan.statement, insert);
        }
        copied += CopyKeyByKey(damaged, insert);
        sqlite3_exec(into, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(insert);
    sqlite3_close_v2(damaged);
    return copied;
}

}  // namespace eng
