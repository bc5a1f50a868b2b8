#pragma once

namespace bwserver {

class SqliteConnection;

// Creates the tables of a new database and brings older ones up to the current version.
class SqliteSchema {
  public:
    static int CurrentVersion();
    // Applies every missing step in its own transaction; a database newer than this server is refused.
    static void Migrate(SqliteConnection& connection);
};

}  // namespace bwserver
