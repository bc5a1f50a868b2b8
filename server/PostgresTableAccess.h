/*
 * Declares a TableAccess that works through one PostgresConnection it owns, so callers can begin,
 * read, insert, count and commit without seeing the connection type.
 */
#pragma once

#include <memory>

#include "server/TableAccess.h"

namespace bwserver {

class PostgresConnection;

// Row-level access to the tables of a PostgreSQL store.
class PostgresTableAccess : public TableAccess {
  public:
    explicit PostgresTableAccess(const std::string& conninfo);
    // Declared here so that its definition can sit where PostgresConnection is a complete type;
    // unique_ptr cannot delete an incomplete one.
    ~PostgresTableAccess() override;

    void Begin() override;
    void Commit() override;
    std::vector<TableRow> ReadAll(const std::string& table, const std::vector<std::string>& columns,
                                  const std::string& orderBy) override;
    void Insert(const std::string& table, const std::vector<std::string>& columns,
                const TableRow& row) override;
    std::int64_t Count(const std::string& table) override;
    void AfterInsertingIds(const std::string& table) override;

  private:
    std::unique_ptr<PostgresConnection> db_;
};

}  // namespace bwserver
