/*
 * Drives one borrowed prepared statement through a single use: bind values, step, then read
 * columns of the current row. Parameters count from 1 but result columns from 0, as in SQLite.
 */
#include "server/SqliteStatement.h"

#include <sqlite3.h>

#include <stdexcept>

namespace bwserver {

SqliteStatement::SqliteStatement(sqlite3_stmt* statement) : statement_(statement) {}

SqliteStatement::~SqliteStatement() {
    // Reset ends a run left half read but keeps the bound values, so these are cleared apart; the
    // next user then starts with NULL in each parameter.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
    sqlite3_bind_int64(statement_, index, value);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT has SQLite copy the text within this call, so the view may end before Step.
    sqlite3_bind_text(statement_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, const std::optional<std::int64_t>& value) {
    return value ? Bind(index, *value) : BindNull(index);
}

SqliteStatement& SqliteStatement::BindNull(int index) {
    sqlite3_bind_null(statement_, index);
    return *this;
}

bool SqliteStatement::Step() {
    int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    throw std::runtime_error(std::string("database error: ") + sqlite3_errmsg(sqlite3_db_handle(statement_)));
}

void SqliteStatement::Run() {
    while (Step()) {
    }
}

int SqliteStatement::Changes() const {
    return sqlite3_changes(sqlite3_db_handle(statement_));
}

std::int64_t SqliteStatement::Int(int column) const {
    return sqlite3_column_int64(statement_, column);
}

bool SqliteStatement::IsNull(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

std::optional<std::int64_t> SqliteStatement::OptionalInt(int column) const {
    // Int alone would turn NULL into 0.
    if (sqlite3_column_type(statement_, column) == SQLITE_NULL) return std::nullopt;
    return Int(column);
}

std::string SqliteStatement::Text(int column) const {
    const unsigned char* text = sqlite3_column_text(statement_, column);
    if (!text) return {};
    // The length is asked after the text, since the conversion to text can change it.
    return std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(statement_, column));
}

}  // namespace bwserver
