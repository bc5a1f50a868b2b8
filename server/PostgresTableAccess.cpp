/*
 * Reads and writes whole tables as rows of optional text over a connection of its own, without
 * knowing their column types. Table, column and order names are spliced into the SQL, so they must
 * be fixed identifiers, while the values are bound. The caller brackets its calls with Begin and
 * Commit.
 */
#include "server/PostgresTableAccess.h"

#include "server/PostgresConnection.h"

namespace bwserver {
namespace {

std::string Joined(const std::vector<std::string>& columns) {
    std::string text;
    for (const auto& column : columns) text += (text.empty() ? "" : ", ") + column;
    return text;
}

}  // namespace

PostgresTableAccess::PostgresTableAccess(const std::string& conninfo)
    : db_(std::make_unique<PostgresConnection>(conninfo)) {}

PostgresTableAccess::~PostgresTableAccess() = default;

void PostgresTableAccess::Begin() {
    // Under this level all reads of the transaction see one snapshot, so tables read in turn fit
    // together.
    db_->Execute("BEGIN ISOLATION LEVEL REPEATABLE READ");
}

void PostgresTableAccess::Commit() {
    db_->Execute("COMMIT");
}

std::vector<TableRow> PostgresTableAccess::ReadAll(const std::string& table,
                                                   const std::vector<std::string>& columns,
                                                   const std::string& orderBy) {
    PostgresResult result = db_->Run("SELECT " + Joined(columns) + " FROM " + table + " ORDER BY " + orderBy);
    std::vector<TableRow> rows;
    for (int row = 0; row < result.Rows(); ++row) {
        TableRow values;
        for (int column = 0; column < static_cast<int>(columns.size()); ++column) {
            // Keeps NULL apart from empty text, which Text alone would not.
            if (result.IsNull(row, column)) {
                values.emplace_back(std::nullopt);
            } else {
                values.emplace_back(result.Text(row, column));
            }
        }
        rows.push_back(std::move(values));
    }
    return rows;
}

void PostgresTableAccess::Insert(const std::string& table, const std::vector<std::string>& columns,
                                 const TableRow& row) {
    std::string marks;
    // Three columns give "$1, $2, $3", so the row needs one value per column, in the same order.
    for (std::size_t i = 0; i < columns.size(); ++i) marks += (i ? ", $" : "$") + std::to_string(i + 1);
    PostgresParams values;
    for (const auto& value : row) {
        if (value) {
            values.Add(std::string_view(*value));
        } else {
            values.AddNull();
        }
    }
    db_->Run("INSERT INTO " + table + " (" + Joined(columns) + ") VALUES (" + marks + ")", values);
}

std::int64_t PostgresTableAccess::Count(const std::string& table) {
    return db_->Run("SELECT COUNT(*) FROM " + table).Int(0, 0);
}

// Moves the id counter past the inserted ids. With a highest id of 41 it is set to 42, and false
// makes 42 the next id handed out; an empty table starts at 1.
void PostgresTableAccess::AfterInsertingIds(const std::string& table) {
    db_->Run("SELECT setval(pg_get_serial_sequence($1, 'id'), COALESCE(MAX(id), 0) + 1, false) FROM " + table,
             PostgresParams().Add(std::string_view(table)));
}

}  // namespace bwserver
