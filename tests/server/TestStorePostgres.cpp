/*
 * Links the PostgreSQL choice and its cluster file into a test binary.
 */
#include "TestStore.h"

namespace bwserver::test {

bool TestStore::UsesPostgres() {
    return true;
}

std::string TestStore::ClusterInfoFile() {
    return BW_PG_CLUSTER_INFO;
}

}  // namespace bwserver::test
