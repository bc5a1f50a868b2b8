#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/AnalyticsRecords.h"

namespace bwserver {

// The collector's and the operator dashboard's storage operations inside one transaction.
class AnalyticsSession {
  public:
    virtual ~AnalyticsSession() = default;

    virtual void InsertHit(const HitRecord& hit) = 0;
    // Removes the hits received before the time; returns how many went.
    virtual std::int64_t PruneHits(std::int64_t receivedBefore) = 0;

    // The operator's dashboard password hash, when one has been set.
    virtual std::optional<std::string> OperatorPasswordHash() = 0;
    virtual void PutOperatorPasswordHash(const std::string& hash) = 0;

    virtual DashboardFigures Dashboard(const DashboardFilter& filter) = 0;
};

}  // namespace bwserver
