#pragma once

namespace bwserver {

class PostgresConnection;

// Creates the tables of a new PostgreSQL database and brings older ones up to the current version.
class PostgresSchema {
  public:
    static int CurrentVersion();
    // Applies every missing step in its own transaction under a lock, so instances starting together
    // migrate once; a database newer than this server is refused.
    static void Migrate(PostgresConnection& connection);
    // The tables with an identity column, whose counters a copy moves past the copied ids.
    static const char* const* IdentityTables();
};

}  // namespace bwserver
