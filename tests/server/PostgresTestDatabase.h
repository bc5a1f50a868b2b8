#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bwserver::test {

// A fresh database on the test cluster for one test, dropped at the end; also runs the tests' own
// statements on it.
class PostgresTestDatabase {
  public:
    // Empty when the test cluster is not running (PostgreSQL not installed).
    static std::optional<std::string> ClusterConninfo();

    explicit PostgresTestDatabase(const std::string& clusterConninfo);
    ~PostgresTestDatabase();
    PostgresTestDatabase(const PostgresTestDatabase&) = delete;
    PostgresTestDatabase& operator=(const PostgresTestDatabase&) = delete;

    // The libpq connection string of this test's database.
    const std::string& Conninfo() const { return conninfo_; }
    // The first column of every row the statement returns, NULL as "".
    std::vector<std::string> Column(const std::string& sql) const;
    void Execute(const std::string& sql) const;

  private:
    std::string cluster_;
    std::string name_;
    std::string conninfo_;
};

}  // namespace bwserver::test
