#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace bwserver {

// A token bucket per key (a player, an address): a burst of requests at once, then a steady rate. Time
// comes in whole seconds from the caller's clock; the number of keys held stays bounded.
class RateLimiter {
  public:
    RateLimiter(int burst, int perMinute, std::size_t maxKeys = 100000)
        : burst_(burst), perMinute_(perMinute), maxKeys_(maxKeys) {}

    // Takes one token for the key; false when it has none left.
    bool Allow(const std::string& key, std::int64_t now);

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
};

}  // namespace bwserver
