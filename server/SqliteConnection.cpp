#include "server/SqliteConnection.h"

#include <sqlite3.h>

#include <mutex>
#include <stdexcept>

namespace bwserver {
namespace {

// Without memory statistics SQLite allocates without taking its one process-wide lock, which every
// request thread would otherwise queue on. Only possible before SQLite's first use in the process; when
// something opened a database earlier, the statistics simply stay on.
void ConfigureOnce() {
    static std::once_flag once;
    std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

}  // namespace

SqliteConnection::SqliteConnection(const std::string& path, bool flushToDisk) {
    ConfigureOnce();
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("cannot open database " + path + ": " + message);
    }
    sqlite3_busy_timeout(db_, 10000);
    try {
        // The flush setting first: switching a new file to WAL is itself a write.
        Execute(flushToDisk ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=OFF");
        Execute("PRAGMA journal_mode=WAL");
        Execute("PRAGMA foreign_keys=ON");
    } catch (...) {
        sqlite3_close(db_);
        throw;
    }
}

SqliteConnection::~SqliteConnection() {
    for (auto& [sql, statement] : cache_) sqlite3_finalize(statement);
    sqlite3_close(db_);
}

SqliteStatement SqliteConnection::Prepare(const std::string& sql) {
    auto found = cache_.find(sql);
    if (found != cache_.end()) return SqliteStatement(found->second);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        throw std::runtime_error(std::string("database error: ") + sqlite3_errmsg(db_));
    }
    cache_.emplace(sql, statement);
    return SqliteStatement(statement);
}

void SqliteConnection::Execute(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("database error: " + message);
    }
}

void SqliteConnection::Run(const std::string& sql) {
    Prepare(sql).Run();
}

bool SqliteConnection::InTransaction() const {
    return sqlite3_get_autocommit(db_) == 0;
}

int SqliteConnection::UserVersion() {
    SqliteStatement statement = Prepare("PRAGMA user_version");
    return statement.Step() ? static_cast<int>(statement.Int(0)) : 0;
}

}  // namespace bwserver
