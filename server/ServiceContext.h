#pragma once

#include <cstdint>
#include <functional>

namespace bwserver {

class Store;
class PasswordHasher;
class PlayerKeys;

// What every service needs: the store, the password hasher, the player-key digest and the clock.
struct ServiceContext {
    Store& store;
    const PasswordHasher& hasher;
    const PlayerKeys& keys;
    std::function<std::int64_t()> now;
};

}  // namespace bwserver
