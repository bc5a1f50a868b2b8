/*
 * Reads and writes whole table rows as optional text over a connection of its own. Table, column
 * and order names go into the SQL as they are, because parameters can stand only for values; row
 * values are bound.
 */
#include "server/SqliteTableAccess.h"

#include "server/SqliteConnection.h"

namespace bwserver {
namespace {

std::string Joined(const std::vector<std::string>& columns) {
    std::string text;
    for (const auto& column : columns) text += (text.empty() ? "" : ", ") + column;
    return text;
}

}  // namespace

SqliteTableAccess::SqliteTableAccess(const std::string& path)
    : db_(std::make_unique<SqliteConnection>(path)) {}

SqliteTableAccess::~SqliteTableAccess() = default;

void SqliteTableAccess::Begin() {
    // The write lock is taken here, so a competing writer shows up now and not at the first
    // Insert.
    db_->Execute("BEGIN IMMEDIATE");
}

void SqliteTableAccess::Commit() {
    db_->Execute("COMMIT");
}

std::vector<TableRow> SqliteTableAccess::ReadAll(const std::string& table,
                                                 const std::vector<std::string>& columns,
                                                 const std::string& orderBy) {
    SqliteStatement select =
        db_->Prepare("SELECT " + Joined(columns) + " FROM " + table + " ORDER BY " + orderBy);
    std::vector<TableRow> rows;
    while (select.Step()) {
        TableRow row;
        for (int column = 0; column < static_cast<int>(columns.size()); ++column) {
            // Asked before Text, which gives an empty string for NULL; this keeps the two apart.
            if (select.IsNull(column)) {
                row.emplace_back(std::nullopt);
            } else {
                row.emplace_back(select.Text(column));
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void SqliteTableAccess::Insert(const std::string& table, const std::vector<std::string>& columns,
                               const TableRow& row) {
    std::string marks;
    // Three columns give "?, ?, ?".
    for (std::size_t i = 0; i < columns.size(); ++i) marks += i ? ", ?" : "?";
    SqliteStatement insert =
        db_->Prepare("INSERT INTO " + table + " (" + Joined(columns) + ") VALUES (" + marks + ")");
    for (std::size_t i = 0; i < row.size(); ++i) {
        // Parameters count from 1, so row[0] goes to the first mark; a row shorter than the
        // columns leaves the rest NULL.
        int index = static_cast<int>(i) + 1;
        if (row[i]) {
            insert.Bind(index, std::string_view(*row[i]));
        } else {
            insert.BindNull(index);
        }
    }
    insert.Run();
}

std::int64_t SqliteTableAccess::Count(const std::string& table) {
    SqliteStatement count = db_->Prepare("SELECT COUNT(*) FROM " + table);
    // COUNT(*) yields exactly one row, 0 for an empty table, so one Step is enough.
    count.Step();
    return count.Int(0);
}

}  // namespace bwserver
