#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/Store.h"

namespace bwserver {

class SqliteConnection;

// The SQLite store: one database file in WAL mode, a pool of connections shared by the request threads.
class SqliteStore : public Store {
  public:
    // Opens (creating and migrating when needed) the database; throws std::runtime_error on failure.
    // Without flushing, no commit waits for the disk: only for a database thrown away after the run.
    explicit SqliteStore(std::string path, bool flushToDisk = true);
    ~SqliteStore() override;

    void Transact(const std::function<void(StoreSession&)>& work) override;

  private:
    std::unique_ptr<SqliteConnection> Acquire();
    void Release(std::unique_ptr<SqliteConnection> connection);

    std::string path_;
    bool flushToDisk_ = true;
    // Requests of this process take turns here rather than in SQLite's busy handler, which sleeps and
    // polls; other processes (operator commands) still meet the busy timeout.
    std::mutex writer_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<SqliteConnection>> idle_;
};

}  // namespace bwserver
