#pragma once

#include <optional>
#include <string>

#include "server/PlayerKeys.h"

namespace bwserver {

// The server's secret key, from a setting or kept in a file of its own (mode 0600) beside the database:
// drawn at random on the first start, read on every later one, and never logged.
class ServerSecret {
  public:
    // The key the server runs with: the setting when given, else the key file, made when it is missing and
    // the store holds no digests yet. Throws std::runtime_error when none can be had safely.
    static PlayerKeys::Secret Resolve(const std::string& setting, const std::string& path, Store& store);
    // The key written as 64 hex digits; throws std::runtime_error for anything else.
    static PlayerKeys::Secret FromHex(std::string text);
    // The key in the file; empty when there is no file. Throws std::runtime_error when the file exists
    // but cannot be read or does not hold a key, since a new key would lock every player out.
    static std::optional<PlayerKeys::Secret> Load(const std::string& path);
    // Draws a new key and writes it to a new file that only the owner may read. Throws
    // std::runtime_error when the file exists already or cannot be written.
    static PlayerKeys::Secret Create(const std::string& path);
};

}  // namespace bwserver
