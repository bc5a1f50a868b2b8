#pragma once

#include <cstdint>

#include "server/StoreRecords.h"

namespace bwserver {

// The per-account lock after repeated wrong takeover passwords: a few free attempts, then waits that
// double with each further failure, up to an hour.
class TakeoverBackoff {
  public:
    static constexpr int FreeAttempts = 5;
    static constexpr std::int64_t FirstLockSeconds = 30;
    static constexpr std::int64_t MaxLockSeconds = 3600;

    static bool IsLocked(const TakeoverRecord& takeover, std::int64_t now) {
        return takeover.lockedUntil > now;
    }
    static void RecordFailure(TakeoverRecord& takeover, std::int64_t now);
    static void RecordSuccess(TakeoverRecord& takeover);
};

}  // namespace bwserver
