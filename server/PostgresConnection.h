#pragma once

#include <stdexcept>
#include <string>
#include <unordered_map>

#include "server/PostgresParams.h"
#include "server/PostgresResult.h"

struct pg_conn;

namespace bwserver {

// A statement that failed in the database, with its SQLSTATE code ("40001" for a serialisation failure).
class PostgresError : public std::runtime_error {
  public:
    PostgresError(const std::string& message, std::string state)
        : std::runtime_error(message), state_(std::move(state)) {}
    const std::string& State() const { return state_; }
    // Another transaction won a conflict; running the whole transaction again may succeed.
    bool IsRetryable() const { return state_ == "40001" || state_ == "40P01"; }

  private:
    std::string state_;
};

// One libpq connection with a cache of prepared statements; values only ever travel as parameters.
class PostgresConnection {
  public:
    // Connects; throws StoreUnavailable when the database cannot be reached.
    explicit PostgresConnection(const std::string& conninfo);
    ~PostgresConnection();
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    // Prepares the fixed statement text once per connection and runs it with the values.
    PostgresResult Run(const std::string& sql, const PostgresParams& params = {});
    // Runs fixed statement text without parameters (schema, transaction control).
    void Execute(const std::string& sql);
    // False once the connection to the server has broken.
    bool IsHealthy() const;

  private:
    PostgresResult Check(pg_result* result);

    pg_conn* db_ = nullptr;
    std::unordered_map<std::string, std::string> prepared_;
};

}  // namespace bwserver
