#pragma once

#include <string>
#include <vector>

#include "server/AnalyticsSession.h"

namespace bwserver {

class SqliteConnection;

// The collector's and the dashboard's operations over one SQLite connection inside its open transaction.
class SqliteAnalyticsSession : public AnalyticsSession {
  public:
    explicit SqliteAnalyticsSession(SqliteConnection& connection) : db_(connection) {}

    void InsertHit(const HitRecord& hit) override;
    std::int64_t PruneHits(std::int64_t receivedBefore) override;
    std::optional<std::string> OperatorSetting(std::string_view name) override;
    void PutOperatorSetting(std::string_view name, const std::string& value) override;
    void PutOperatorSession(const std::string& digest, std::int64_t expires) override;
    bool OperatorSessionLive(const std::string& digest, std::int64_t now) override;
    void RemoveOperatorSession(const std::string& digest) override;
    void PruneOperatorSessions(std::int64_t now) override;
    DashboardFigures Dashboard(const DashboardFilter& filter) override;

  private:
    // Rows of (day, series, value) from a query bound to the filter as ?1 from, ?2 to, ?3 version.
    std::vector<DailyValue> Daily(const std::string& sql, const DashboardFilter& filter);
    std::vector<StageFigures> Stages(const DashboardFilter& filter);
    RetentionFigures Retention(const DashboardFilter& filter);
    std::vector<std::string> AppVersions();

    SqliteConnection& db_;
};

}  // namespace bwserver
