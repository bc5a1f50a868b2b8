#pragma once

#include <functional>

#include "server/StoreSession.h"

namespace bwserver {

// The server's storage: every request's reads and writes run as one transaction, all or nothing.
class Store {
  public:
    virtual ~Store() = default;
    // Runs the work in a transaction; an exception thrown by the work rolls everything back and is rethrown.
    // A store may run the work more than once (after a conflict with another transaction), so the work
    // assigns its results rather than adding to what it found outside.
    virtual void Transact(const std::function<void(StoreSession&)>& work) = 0;
    // Runs work that only reads in a transaction of its own, which may run beside other transactions
    // instead of taking a turn with the writers; a store may refuse a write made inside it.
    virtual void Read(const std::function<void(StoreSession&)>& work) { Transact(work); }
};

}  // namespace bwserver
