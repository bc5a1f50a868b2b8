#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bwserver {

// The values of one statement's $1, $2, ... placeholders, held as text (or NULL) for libpq.
class PostgresParams {
  public:
    PostgresParams& Add(std::int64_t value);
    PostgresParams& Add(std::string_view value);
    PostgresParams& Add(const std::optional<std::int64_t>& value);
    PostgresParams& AddNull();

    int Count() const { return static_cast<int>(values_.size()); }
    // Pointers into the held values, valid while this object lives unchanged.
    std::vector<const char*> Pointers() const;

  private:
    std::vector<std::optional<std::string>> values_;
};

}  // namespace bwserver
