/*
 * Turns the configured text into a store kind and a location, and opens the matching store from
 * these.
 */
#include "server/StoreUri.h"

#include <stdexcept>

#include "server/PostgresStore.h"
#include "server/SqliteStore.h"

namespace bwserver {
namespace {

bool StartsWith(const std::string& text, const std::string& prefix) {
    // A text shorter than the prefix just compares unequal, so no length check is needed.
    return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

StoreUri StoreUri::Parse(const std::string& text) {
    StoreUri uri;
    // The URI form also begins with "postgres:" and must stay whole, so it is excluded here;
    // "postgres:dbname=game" becomes "dbname=game".
    if (StartsWith(text, "postgres:") && !StartsWith(text, "postgres://")) {
        uri.kind_ = Kind::Postgres;
        uri.location_ = text.substr(9);
    } else if (StartsWith(text, "postgres://") || StartsWith(text, "postgresql://")) {
        // A libpq URI stands for itself.
        uri.kind_ = Kind::Postgres;
        uri.location_ = text;
    } else if (StartsWith(text, "sqlite:")) {
        uri.location_ = text.substr(7);
    } else {
        // kind_ keeps its default, Sqlite, here and in the branch above.
        uri.location_ = text;
    }
    if (uri.location_.empty()) throw std::invalid_argument("empty store location in \"" + text + "\"");
    return uri;
}

std::unique_ptr<Store> StoreUri::Open(std::size_t connections, std::chrono::milliseconds wait) const {
    // SQLite takes neither the connection count nor the wait.
    if (kind_ == Kind::Sqlite) return std::make_unique<SqliteStore>(location_);
    PostgresStore::Options options;
    options.conninfo = location_;
    options.connections = connections;
    options.wait = wait;
    return std::make_unique<PostgresStore>(options);
}

}  // namespace bwserver
