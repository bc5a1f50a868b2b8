#pragma once

#include <string>
#include <vector>

#include "server/AnalyticsRecords.h"

namespace bwserver {

// The operator dashboard's HTML: the sign-in form, and the figures of one filter as charts and tables.
// Every figure cell carries a data-figure name ("stage:12:clears", "active:2026-05-01:players") so a
// script can read the numbers back.
class DashboardPage {
  public:
    // The filter as the operator typed it: days "yyyy-MM-dd" (both inclusive) and a version or "".
    struct Query {
        std::string fromDay;
        std::string toDay;
        std::string appVersion;
    };

    static std::string SignIn(const std::string& message);
    static std::string Figures(const DashboardFigures& figures, const Query& query,
                               const std::vector<std::string>& days);
};

}  // namespace bwserver
