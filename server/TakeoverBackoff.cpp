/*
 * Keeps the failure count and lock time inside the record; callers must store the changed record
 * themselves.
 */
#include "server/TakeoverBackoff.h"

#include <algorithm>

namespace bwserver {

void TakeoverBackoff::RecordFailure(TakeoverRecord& takeover, std::int64_t now) {
    ++takeover.failedCount;
    if (takeover.failedCount < FreeAttempts) return;
    // The fifth failure locks for 30 seconds, the sixth for 60, the twelfth for 3600 instead of
    // 3840; the limit of 10 keeps the shift small however high the count grows.
    int doublings = std::min(takeover.failedCount - FreeAttempts, 10);
    takeover.lockedUntil = now + std::min(FirstLockSeconds << doublings, MaxLockSeconds);
}

void TakeoverBackoff::RecordSuccess(TakeoverRecord& takeover) {
    takeover.failedCount = 0;
    takeover.lockedUntil = 0;
}

}  // namespace bwserver
