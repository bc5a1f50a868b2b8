#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bwserver {

// One table row as text values (NULL as nullopt), in the order of the columns asked for.
using TableRow = std::vector<std::optional<std::string>>;

// Row-level access to a store's tables for copying a whole database; table and column names come only
// from the copy's own fixed list, never from input.
class TableAccess {
  public:
    virtual ~TableAccess() = default;
    virtual void Begin() = 0;
    virtual void Commit() = 0;
    virtual std::vector<TableRow> ReadAll(const std::string& table, const std::vector<std::string>& columns,
                                          const std::string& orderBy) = 0;
    virtual void Insert(const std::string& table, const std::vector<std::string>& columns,
                        const TableRow& row) = 0;
    virtual std::int64_t Count(const std::string& table) = 0;
    // Moves a table's id counter past the ids it holds (after rows were inserted with their own ids).
    virtual void AfterInsertingIds(const std::string& table) = 0;
};

}  // namespace bwserver
