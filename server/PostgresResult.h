#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct pg_result;

namespace bwserver {

// The rows of one statement run over libpq, read as text by row and column; owns the libpq result.
class PostgresResult {
  public:
    explicit PostgresResult(pg_result* result) : result_(result) {}
    ~PostgresResult();
    PostgresResult(PostgresResult&& other) noexcept : result_(other.result_) { other.result_ = nullptr; }
    PostgresResult(const PostgresResult&) = delete;
    PostgresResult& operator=(const PostgresResult&) = delete;
    PostgresResult& operator=(PostgresResult&&) = delete;

    int Rows() const;
    // Rows changed by an INSERT, UPDATE or DELETE.
    std::int64_t Changes() const;
    bool IsNull(int row, int column) const;
    std::int64_t Int(int row, int column) const;
    std::optional<std::int64_t> OptionalInt(int row, int column) const;
    double Real(int row, int column) const;
    std::string Text(int row, int column) const;

  private:
    pg_result* result_;
};

}  // namespace bwserver
