#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace bwserver {

// One prepared statement borrowed from its connection's cache; values are bound by position only,
// and the statement is reset for the next use when this object ends.
class SqliteStatement {
  public:
    explicit SqliteStatement(sqlite3_stmt* statement);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& Bind(int index, std::int64_t value);
    SqliteStatement& Bind(int index, std::string_view value);
    SqliteStatement& Bind(int index, const std::optional<std::int64_t>& value);
    SqliteStatement& BindNull(int index);

    // Steps once: true while a row is available. Throws on errors (a busy database included).
    bool Step();
    // Runs a statement that returns no rows.
    void Run();
    // Changed rows of the last Run.
    int Changes() const;

    bool IsNull(int column) const;
    std::int64_t Int(int column) const;
    std::optional<std::int64_t> OptionalInt(int column) const;
    std::string Text(int column) const;

  private:
    sqlite3_stmt* statement_;
};

}  // namespace bwserver
