#include "server/SqliteStore.h"

#include "server/SqliteConnection.h"
#include "server/SqliteSchema.h"
#include "server/SqliteSession.h"

namespace bwserver {
namespace {

// Connections kept open between requests; more may exist for a moment under load.
constexpr std::size_t MaxIdleConnections = 64;

}  // namespace

SqliteStore::SqliteStore(std::string path) : path_(std::move(path)) {
    auto connection = std::make_unique<SqliteConnection>(path_);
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
    return std::make_unique<SqliteConnection>(path_);
}

void SqliteStore::Release(std::unique_ptr<SqliteConnection> connection) {
    std::lock_guard lock(mutex_);
    if (idle_.size() < MaxIdleConnections) idle_.push_back(std::move(connection));
}

void SqliteStore::Transact(const std::function<void(StoreSession&)>& work) {
    // The turn comes before the connection: transactions run one at a time anyway, and taking the pool's
    // most recent connection each time keeps its page cache valid (another connection's commit would
    // make it read its pages again).
    std::lock_guard turn(writer_);
    auto connection = Acquire();
    // IMMEDIATE takes the write lock up front, so two writers never deadlock on an upgrade.
    connection->Execute("BEGIN IMMEDIATE");
    try {
        SqliteSession session(*connection);
        work(session);
        connection->Execute("COMMIT");
    } catch (...) {
        try {
            connection->Execute("ROLLBACK");
        } catch (...) {
            // The connection is unusable; drop it instead of returning it to the pool.
            throw;
        }
        Release(std::move(connection));
        throw;
    }
    Release(std::move(connection));
}

}  // namespace bwserver
