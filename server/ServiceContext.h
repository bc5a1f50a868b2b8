#pragma once

#include <cstdint>
#include <functional>

namespace bwserver {

class Store;
class PasswordHasher;

// What every service needs: the store, the password hasher and the clock.
struct ServiceContext {
    Store& store;
    const PasswordHasher& hasher;
    std::function<std::int64_t()> now;
};

}  // namespace bwserver
