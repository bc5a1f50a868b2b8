#pragma once

#include <string>
#include <unordered_map>

#include "server/SqliteStatement.h"

struct sqlite3;
struct sqlite3_stmt;

namespace bwserver {

// One open SQLite connection in WAL mode with a busy timeout and a cache of prepared statements.
class SqliteConnection {
  public:
    // Throws std::runtime_error when the file cannot be opened. Without flushing, commits are not waited
    // onto the disk at all (for a database thrown away after the run).
    explicit SqliteConnection(const std::string& path, bool flushToDisk = true);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Prepares (or takes from the cache) a fixed statement text; values go in through Bind.
    SqliteStatement Prepare(const std::string& sql);
    // Runs fixed statement text without parameters (schema, pragmas, transaction control).
    void Execute(const std::string& sql);
    // Runs a fixed statement without parameters from the cache (transaction control taken often).
    void Run(const std::string& sql);
    // True between BEGIN and the end of that transaction, however it ended.
    bool InTransaction() const;
    int UserVersion();

  private:
    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> cache_;
};

}  // namespace bwserver
