#pragma once

#include <cstdint>
#include <ostream>
#include <string>

namespace bwserver {

class StoreUri;

// Copies every row of one store into another, empty one (SQLite to PostgreSQL or back), keeping ids,
// then checks the copy: equal counts per table and equal rows at the first, middle and last position.
class StoreCopy {
  public:
    // Prints one line per table; throws std::runtime_error when the target holds data or the check fails.
    static std::int64_t Run(const StoreUri& from, const StoreUri& to, std::ostream& out);
};

}  // namespace bwserver
