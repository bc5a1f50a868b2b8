#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/GroupCommit.h"
#include "server/Store.h"

namespace bwserver {

class SqliteConnection;

// The SQLite store: one database file in WAL mode. The request threads' transactions take turns on one
// connection, those waiting at the same moment in one commit, each in a savepoint of its own.
class SqliteStore : public Store {
  public:
    // Opens (creating and migrating when needed) the database; throws std::runtime_error on failure.
    // Without flushing, no commit waits for the disk: only for a database thrown away after the run.
    explicit SqliteStore(std::string path, bool flushToDisk = true);
    ~SqliteStore() override;

    void Transact(const std::function<void(StoreSession&)>& work) override;
    // On a connection of its own that refuses writes: readers see the last commit and wait for nobody.
    void Read(const std::function<void(StoreSession&)>& work) override;

  private:
    using Batch = GroupCommit::Batch;

    std::unique_ptr<SqliteConnection> Acquire();
    void Release(std::unique_ptr<SqliteConnection> connection);
    std::unique_ptr<SqliteConnection> AcquireReader();
    void ReleaseReader(std::unique_ptr<SqliteConnection> connection);
    void RunBatch(const Batch& batch);
    // Runs the jobs in one transaction; gives back those whose work was lost with a transaction that
    // an error ended, to be run again one by one.
    Batch RunTogether(SqliteConnection& db, const Batch& batch);
    // Runs one job in a transaction of its own; false when the connection could not be rolled back.
    bool RunAlone(SqliteConnection& db, GroupCommit::Job& job);

    std::string path_;
    bool flushToDisk_ = true;
    std::mutex mutex_;
    std::vector<std::unique_ptr<SqliteConnection>> idle_;
    std::mutex readersMutex_;
    std::vector<std::unique_ptr<SqliteConnection>> readers_;
    // Requests of this process take turns here rather than in SQLite's busy handler, which sleeps and
    // polls; other processes (operator commands) still meet the busy timeout. Last, so it ends first.
    GroupCommit turns_;
};

}  // namespace bwserver
