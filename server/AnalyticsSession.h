#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/AnalyticsRecords.h"

namespace bwserver {

// The collector's and the operator dashboard's storage operations inside one transaction.
class AnalyticsSession {
  public:
    virtual ~AnalyticsSession() = default;

    virtual void InsertHit(const HitRecord& hit) = 0;
    // Removes the hits received before the time; returns how many went.
    virtual std::int64_t PruneHits(std::int64_t receivedBefore) = 0;

    // The operator's named settings (the dashboard password hash, the sign-in back-off), when set.
    virtual std::optional<std::string> OperatorSetting(std::string_view name) = 0;
    virtual void PutOperatorSetting(std::string_view name, const std::string& value) = 0;

    // The dashboard's sign-in sessions, shared by every instance on the store; each is kept as the
    // digest of its token and lasts until `expires` (Unix seconds).
    virtual void PutOperatorSession(const std::string& digest, std::int64_t expires) = 0;
    virtual bool OperatorSessionLive(const std::string& digest, std::int64_t now) = 0;
    virtual void RemoveOperatorSession(const std::string& digest) = 0;
    virtual void PruneOperatorSessions(std::int64_t now) = 0;

    virtual DashboardFigures Dashboard(const DashboardFilter& filter) = 0;
};

}  // namespace bwserver
