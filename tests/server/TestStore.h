#pragma once

#include <string>

namespace bwserver::test {

// Which store a server test binary runs its suites against; each binary links one definition.
struct TestStore {
    static bool UsesPostgres();
    // The file the throw-away PostgreSQL cluster describes itself in: its folder, then its conninfo.
    static std::string ClusterInfoFile();
};

}  // namespace bwserver::test
