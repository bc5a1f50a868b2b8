/*
 * Refills a token bucket for the seconds since its last update, then takes one token or refuses.
 * One Allow keeps its buckets in memory under mutex_ and calls Forget when the map is full; the
 * other loads and saves them through a StoreSession.
 */
#include "server/RateLimiter.h"

#include <algorithm>

#include "server/StoreSession.h"

namespace bwserver {

void RateLimiter::Refill(Bucket& bucket, std::int64_t now) const {
    std::int64_t elapsed = std::clamp<std::int64_t>(now - bucket.updated, 0, 24 * 3600);
    // At perMinute_ 30, one second adds 30 sixtieths, half a token, so an empty bucket allows a
    // request after two seconds.
    bucket.sixtieths = std::min<std::int64_t>(bucket.sixtieths + elapsed * perMinute_, burst_ * 60LL);
    bucket.updated = now;
}

void RateLimiter::Forget(std::int64_t now) {
    // Full buckets carry no history; drop them first, and everything if that is not enough.
    for (auto it = buckets_.begin(); it != buckets_.end();) {
        Refill(it->second, now);
        it = it->second.sixtieths >= burst_ * 60LL ? buckets_.erase(it) : std::next(it);
    }
    if (buckets_.size() >= maxKeys_) buckets_.clear();
}

bool RateLimiter::Allow(const std::string& key, std::int64_t now) {
    std::lock_guard lock(mutex_);
    auto found = buckets_.find(key);
    if (found == buckets_.end()) {
        if (buckets_.size() >= maxKeys_) Forget(now);
        found = buckets_.emplace(key, Bucket{burst_ * 60LL, now}).first;
    }
    Bucket& bucket = found->second;
    Refill(bucket, now);
    if (bucket.sixtieths < 60) return false;
    bucket.sixtieths -= 60;
    return true;
}

bool RateLimiter::Allow(StoreSession& session, const std::string& name, const std::string& key,
                        std::int64_t now) {
    // Stored buckets untouched for an hour are full again and carry nothing worth keeping.
    std::int64_t last = lastPrune_.load();
    // Of several threads that saw the same old time, the exchange succeeds for one, and the others
    // skip the prune.
    if (now - last >= 3600 && lastPrune_.compare_exchange_strong(last, now))
        session.PruneRateBuckets(now - 3600);
    const std::string stored = name + ":" + key;
    auto found = session.FindRateBucket(stored);
    Bucket bucket = found ? Bucket{found->sixtieths, found->updated} : Bucket{burst_ * 60LL, now};
    Refill(bucket, now);
    // A refusal writes nothing: the stored bucket keeps its older time, and the next call counts
    // from there.
    if (bucket.sixtieths < 60) return false;
    bucket.sixtieths -= 60;
    session.PutRateBucket({stored, bucket.sixtieths, bucket.updated});
    return true;
}

}  // namespace bwserver
