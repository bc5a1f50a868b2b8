/*
 * Makes a test binary report that it does not use PostgreSQL.
 */
#include "TestStore.h"

namespace bwserver::test {

bool TestStore::UsesPostgres() {
    return false;
}

std::string TestStore::ClusterInfoFile() {
    return {};
}

}  // namespace bwserver::test
