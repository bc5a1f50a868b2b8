#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Records of the analytics collector and the operator dashboard. Times are Unix seconds, days are
// "yyyy-MM-dd" in the server's local time.
namespace bwserver {

// One Measurement Protocol hit as it was collected: the fields the dashboard reads, and the whole
// payload (form-encoded) for everything else.
struct HitRecord {
    std::int64_t received = 0;
    std::string hitType;
    std::string trackingId;
    std::string clientId;
    std::string appVersion;
    std::string language;
    std::string screenName;
    std::string eventCategory;
    std::string eventAction;
    std::string eventLabel;
    std::optional<std::int64_t> eventValue;
    std::string payload;
};

// What the dashboard looks at: [from, to) in Unix seconds, and one app version or all of them.
struct DashboardFilter {
    std::int64_t from = 0;
    std::int64_t to = 0;
    std::string appVersion;
};

// One value of a day's series ("earned"/"ログインボーナス", ...).
struct DailyValue {
    std::string day;
    std::string series;
    double value = 0;
};

// How far players get with one stage.
struct StageFigures {
    int stage = 0;
    std::int64_t players = 0;
    // Starts seen by the analytics (events "Stage"/"Start" labelled with the stage number).
    std::int64_t starts = 0;
    std::int64_t plays = 0;
    std::int64_t clears = 0;
    std::int64_t fails = 0;
    std::int64_t quits = 0;
    // Players whose latest play in the range was this stage.
    std::int64_t lastStageOf = 0;
    double averageTimeLeft = 0;
    double averageStars = 0;
    std::array<std::int64_t, 3> items{0, 0, 0};
};

// Of the players who joined in the range, how many came back one and seven days later.
struct RetentionFigures {
    std::int64_t joined = 0;
    std::int64_t day1 = 0;
    std::int64_t day7 = 0;
};

struct DashboardFigures {
    std::vector<DailyValue> activePlayers;
    std::vector<DailyValue> newPlayers;
    std::vector<DailyValue> diamondsEarned;
    std::vector<DailyValue> diamondsSpent;
    std::vector<DailyValue> videoRewards;
    std::vector<DailyValue> adViews;
    std::vector<DailyValue> screenViews;
    std::vector<DailyValue> loginBonuses;
    RetentionFigures retention;
    std::vector<StageFigures> stages;
    std::vector<std::string> appVersions;
};

}  // namespace bwserver
