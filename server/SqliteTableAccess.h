/*
 * Declares table access over a SQLite connection that the object owns, with the connection type
 * only forward-declared to keep its header out of includers.
 */
#pragma once

#include <memory>

#include "server/TableAccess.h"

namespace bwserver {

class SqliteConnection;

// Row-level access to the tables of a SQLite store.
class SqliteTableAccess : public TableAccess {
  public:
    explicit SqliteTableAccess(const std::string& path);
    // Defined in the .cpp, where SqliteConnection is complete, as unique_ptr needs for deleting
    // it.
    ~SqliteTableAccess() override;

    void Begin() override;
    void Commit() override;
    std::vector<TableRow> ReadAll(const std::string& table, const std::vector<std::string>& columns,
                                  const std::string& orderBy) override;
    void Insert(const std::string& table, const std::vector<std::string>& columns,
                const TableRow& row) override;
    std::int64_t Count(const std::string& table) override;
    void AfterInsertingIds(const std::string&) override {}

  private:
    std::unique_ptr<SqliteConnection> db_;
};

}  // namespace bwserver
