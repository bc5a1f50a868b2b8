#pragma once

#include <stdexcept>
#include <string>

namespace bwserver {

// The store cannot take the request now (database unreachable, every connection busy); the client
// should retry after a moment, so routes answer 503 with Retry-After.
class StoreUnavailable : public std::runtime_error {
  public:
    explicit StoreUnavailable(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace bwserver
