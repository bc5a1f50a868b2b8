#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace bwserver {

class StoreSession;

// A token bucket per key (a player, an address): a burst of requests at once, then a steady rate. Time
// comes in whole seconds from the caller's clock; the number of keys held stays bounded.
class RateLimiter {
  public:
    RateLimiter(int burst, int perMinute, std::size_t maxKeys = 100000)
        : burst_(burst), perMinute_(perMinute), maxKeys_(maxKeys) {}

    // Takes one token for the key; false when it has none left.
    bool Allow(const std::string& key, std::int64_t now);
    // The same with the bucket kept in the store, shared by every instance on it; `name` keeps the buckets
    // of different limits apart.
    bool Allow(StoreSession& session, const std::string& name, const std::string& key, std::int64_t now);

  private:
    struct Bucket {
        // Tokens in sixtieths, so that a rate per minute refills by whole units each second.
        std::int64_t sixtieths = 0;
        std::int64_t updated = 0;
    };

    void Refill(Bucket& bucket, std::int64_t now) const;
    void Forget(std::int64_t now);

    const int burst_;
    const int perMinute_;
    const std::size_t maxKeys_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    // When this process last pruned the stored buckets.
    std::atomic<std::int64_t> lastPrune_{0};
};

}  // namespace bwserver
