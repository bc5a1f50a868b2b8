#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "server/AnalyticsRecords.h"
#include "server/ServiceContext.h"

namespace httplib {
class Server;
}

namespace bwserver {

// The analytics collector: Measurement Protocol (version 1) hits posted to /collect one at a time or to
// /batch up to twenty at a time. Every hit is checked before any is stored; a bad one refuses the whole
// request with 400. Hits older than the retention period are pruned as new ones arrive.
class CollectService {
  public:
    static constexpr std::size_t MaxHitBytes = 8192;
    static constexpr std::size_t MaxBatchBytes = 16384;
    static constexpr std::size_t MaxBatchHits = 20;
    static constexpr std::size_t MaxValueBytes = 2048;
    static constexpr std::size_t MaxTrackingIdChars = 64;
    static constexpr std::size_t MaxClientIdChars = 150;
    // Pruning runs at most this often.
    static constexpr std::int64_t PruneIntervalSeconds = 3600;

    // retentionDays 0 keeps hits for ever.
    CollectService(ServiceContext context, int retentionDays);

    void Install(httplib::Server& server);

    // Store the request's hits and return how many; throw RequestError when any hit is refused.
    std::size_t Collect(std::string_view body);
    std::size_t Batch(std::string_view body);

    // The checked hit of one payload (form-encoded fields); throws RequestError.
    static HitRecord Check(std::string_view payload, std::int64_t now);

  private:
    void Store(const std::vector<HitRecord>& hits);

    ServiceContext context_;
    int retentionDays_;
    std::atomic<std::int64_t> lastPrune_{0};
};

}  // namespace bwserver
