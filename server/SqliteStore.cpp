#include "server/SqliteStore.h"

#include "server/SqliteConnection.h"
#include "server/SqliteSchema.h"
#include "server/SqliteSession.h"

namespace bwserver {
namespace {

// Connections kept open between turns; only one is in use at a time unless one had to be dropped.
constexpr std::size_t MaxIdleConnections = 4;
// Read-only connections kept open between reads, about one for each request thread.
constexpr std::size_t MaxIdleReaders = 64;
// Transactions committed together at most, so a turn stays short.
constexpr std::size_t MaxBatch = 128;

}  // namespace

SqliteStore::SqliteStore(std::string path, bool flushToDisk)
    : path_(std::move(path)),
      flushToDisk_(flushToDisk),
      turns_(MaxBatch, [this](const Batch& batch) { RunBatch(batch); }) {
    auto connection = std::make_unique<SqliteConnection>(path_, flushToDisk_);
    SqliteSchema::Migrate(*connection);
    Release(std::move(connection));
}

SqliteStore::~SqliteStore() = default;

std::unique_ptr<SqliteConnection> SqliteStore::Acquire() {
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            auto connection = std::move(idle_.back());
            idle_.pop_back();
            return connection;
        }
    }
    return std::make_unique<SqliteConnection>(path_, flushToDisk_);
}

void SqliteStore::Release(std::unique_ptr<SqliteConnection> connection) {
    std::lock_guard lock(mutex_);
    if (idle_.size() < MaxIdleConnections) idle_.push_back(std::move(connection));
}

std::unique_ptr<SqliteConnection> SqliteStore::AcquireReader() {
    {
        std::lock_guard lock(readersMutex_);
        if (!readers_.empty()) {
            auto connection = std::move(readers_.back());
            readers_.pop_back();
            return connection;
        }
    }
    auto connection = std::make_unique<SqliteConnection>(path_, flushToDisk_);
    connection->Execute("PRAGMA query_only=ON");
    return connection;
}

void SqliteStore::ReleaseReader(std::unique_ptr<SqliteConnection> connection) {
    std::lock_guard lock(readersMutex_);
    if (readers_.size() < MaxIdleReaders) readers_.push_back(std::move(connection));
}

void SqliteStore::Read(const std::function<void(StoreSession&)>& work) {
    auto connection = AcquireReader();
    connection->Run("BEGIN");
    try {
        SqliteSession session(*connection);
        work(session);
        connection->Run("COMMIT");
    } catch (...) {
        // A connection that cannot even roll back is dropped instead of returned to the pool.
        if (connection->InTransaction()) connection->Run("ROLLBACK");
        ReleaseReader(std::move(connection));
        throw;
    }
    ReleaseReader(std::move(connection));
}

void SqliteStore::Transact(const std::function<void(StoreSession&)>& work) {
    turns_.Run(work);
}

void SqliteStore::RunBatch(const Batch& batch) {
    // One turn at a time, on the most recent connection: its page cache stays valid (another
    // connection's commit would make it read its pages again).
    auto connection = Acquire();
    bool usable = true;
    if (batch.size() == 1) {
        usable = RunAlone(*connection, *batch.front());
    } else {
        try {
            for (const auto& job : RunTogether(*connection, batch)) {
                job->error = nullptr;
                usable = RunAlone(*connection, *job) && usable;
            }
        } catch (...) {
            // The transaction could not be ended: nothing of the batch is taken, and the connection is
            // dropped instead of returned to the pool.
            for (const auto& job : batch) {
                if (!job->error) job->error = std::current_exception();
            }
            usable = false;
        }
    }
    if (usable) Release(std::move(connection));
}

SqliteStore::Batch SqliteStore::RunTogether(SqliteConnection& db, const Batch& batch) {
    // IMMEDIATE takes the write lock up front, so two writers never deadlock on an upgrade.
    try {
        db.Run("BEGIN IMMEDIATE");
    } catch (...) {
        for (const auto& job : batch) job->error = std::current_exception();
        return {};
    }
    SqliteSession session(db);
    for (std::size_t i = 0; i < batch.size(); ++i) {
        GroupCommit::Job& job = *batch[i];
        db.Run("SAVEPOINT job");
        try {
            (*job.work)(session);
            db.Run("RELEASE job");
            continue;
        } catch (...) {
            job.error = std::current_exception();
        }
        if (db.InTransaction()) {
            db.Run("ROLLBACK TO job");
            db.Run("RELEASE job");
            continue;
        }
        // The error ended the whole transaction (a full disk, say): the work done before it is gone too.
        Batch again;
        for (std::size_t j = 0; j < batch.size(); ++j) {
            if (j != i && (j > i || !batch[j]->error)) again.push_back(batch[j]);
        }
        return again;
    }
    try {
        db.Run("COMMIT");
    } catch (...) {
        for (const auto& job : batch) {
            if (!job->error) job->error = std::current_exception();
        }
        if (db.InTransaction()) db.Run("ROLLBACK");
    }
    return {};
}

bool SqliteStore::RunAlone(SqliteConnection& db, GroupCommit::Job& job) {
    try {
        db.Run("BEGIN IMMEDIATE");
    } catch (...) {
        job.error = std::current_exception();
        return true;
    }
    try {
        SqliteSession session(db);
        (*job.work)(session);
        db.Run("COMMIT");
        return true;
    } catch (...) {
        job.error = std::current_exception();
    }
    try {
        if (db.InTransaction()) db.Run("ROLLBACK");
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace bwserver
