#include "server/RateLimiter.h"

#include <algorithm>

namespace bwserver {

void RateLimiter::Refill(Bucket& bucket, std::int64_t now) const {
    std::int64_t elapsed = std::clamp<std::int64_t>(now - bucket.updated, 0, 24 * 3600);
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

}  // namespace bwserver
