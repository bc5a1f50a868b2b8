#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace bwserver {

class Store;

// Where the server keeps its data: "sqlite:PATH" or "postgres:CONNINFO" (a libpq connection string or
// URI); a text without either prefix is a SQLite path.
class StoreUri {
  public:
    enum class Kind { Sqlite, Postgres };

    // Throws std::invalid_argument on an empty location.
    static StoreUri Parse(const std::string& text);

    Kind GetKind() const { return kind_; }
    // The SQLite path or the libpq connection string.
    const std::string& Location() const { return location_; }

    // Opens (creating and migrating when needed) the store. PostgreSQL uses a pool of at most
    // `connections`, each request waiting at most `wait` for one.
    std::unique_ptr<Store> Open(std::size_t connections = 16,
                                std::chrono::milliseconds wait = std::chrono::milliseconds(2000)) const;

  private:
    Kind kind_ = Kind::Sqlite;
    std::string location_;
};

}  // namespace bwserver
