#pragma once

#include <optional>
#include <string>

#include "server/PlayerKeys.h"

namespace bwserver {

// The server's secret key, kept in a file of its own (mode 0600) beside the database: drawn at random on
// the first start, read on every later one, and never logged.
class ServerSecret {
  public:
    // The key in the file; empty when there is no file. Throws std::runtime_error when the file exists
    // but cannot be read or does not hold a key, since a new key would lock every player out.
    static std::optional<PlayerKeys::Secret> Load(const std::string& path);
    // Draws a new key and writes it to a new file that only the owner may read. Throws
    // std::runtime_error when the file exists already or cannot be written.
    static PlayerKeys::Secret Create(const std::string& path);
};

}  // namespace bwserver
