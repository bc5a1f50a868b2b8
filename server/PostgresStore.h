#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/Store.h"

namespace bwserver {

class PostgresConnection;

// The PostgreSQL store: a bounded pool of libpq connections; every transaction is serialisable and is
// run again when the database reports a conflict with another transaction (of any instance).
class PostgresStore : public Store {
  public:
    struct Options {
        std::string conninfo;
        // Connections this process opens at most.
        std::size_t connections = 16;
        // How long a request waits for a free connection before the store reports itself unavailable.
        std::chrono::milliseconds wait{2000};
    };

    // Connects and migrates; throws StoreUnavailable when the database cannot be reached and
    // std::runtime_error when its schema is newer than this server.
    explicit PostgresStore(Options options);
    ~PostgresStore() override;

    void Transact(const std::function<void(StoreSession&)>& work) override;

  private:
    std::unique_ptr<PostgresConnection> Acquire();
    void Release(std::unique_ptr<PostgresConnection> connection);
    // Gives back the slot of a connection that was dropped.
    void Forget();
    std::unique_ptr<PostgresConnection> Connect();
    bool RunOnce(PostgresConnection& connection, const std::function<void(StoreSession&)>& work);

    Options options_;
    std::mutex mutex_;
    std::condition_variable released_;
    std::vector<std::unique_ptr<PostgresConnection>> idle_;
    // Connections open or being opened, idle or lent.
    std::size_t open_ = 0;
};

}  // namespace bwserver
