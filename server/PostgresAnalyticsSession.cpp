/*
 * Stores and prunes analytics hits, keeps the operator's settings and sessions, and computes the
 * dashboard's figures in PostgreSQL. The figures' statements are assembled from shared text pieces
 * that refer to the filter as $1 to $3, and the filter's values travel separately as parameters.
 * The assembled text therefore does not vary with the filter, which lets the connection reuse its
 * prepared statements. Dashboard drives the reading side: it sends simple day-by-day counts
 * through Daily and leaves retention, stages and versions to their own methods.
 */
#include "server/PostgresAnalyticsSession.h"

#include <map>

#include "server/PostgresConnection.h"

namespace bwserver {
namespace {

using P = PostgresParams;

// The rows of one history table inside the filter.
std::string InRange(const std::string& table, const std::string& versionColumn = "app_ver",
                    const std::string& timeColumn = "inserted") {
    // The range is half-open: a row at exactly $1 counts, one at exactly $2 does not, so adjoining
    // ranges never share a row. An empty $3 lets every version through. The text ends inside the
    // WHERE clause, so callers can append further " AND ..." conditions or a GROUP BY.
    return " FROM " + table + " WHERE " + timeColumn + " >= $1::BIGINT AND " + timeColumn +
           " < $2::BIGINT AND ($3::TEXT = '' OR " + versionColumn + " = $3::TEXT)";
}

// The local calendar day of a Unix time; the session's time zone is the server's own.
std::string Day(const std::string& timeColumn = "inserted") {
    // Year first and zero-padded, so sorting the text also sorts the days.
    return "to_char(to_timestamp(" + timeColumn + "), 'YYYY-MM-DD')";
}

// Every row that shows a player was there: plays, diamond changes, videos.
std::string Activity() {
    // The three parts reuse the same $1 to $3, so one set of filter values serves them all. UNION
    // ALL keeps repeated rows, and the reader must count distinct users.
    return "SELECT user_id, inserted" + InRange("stage_history") + " UNION ALL SELECT user_id, inserted" +
           InRange("diamond_history") + " UNION ALL SELECT user_id, inserted" + InRange("video_history");
}

// The order is fixed by InRange: from is $1, to is $2, the version is $3. Extra values may only be
// added after these.
P Filter(const DashboardFilter& filter) {
    return P().Add(filter.from).Add(filter.to).Add(std::string_view(filter.appVersion));
}

}  // namespace

// The values are matched to columns by position alone, so the order of the Add calls must follow
// the column list below.
void PostgresAnalyticsSession::InsertHit(const HitRecord& hit) {
    P values;
    values.Add(hit.received).Add(hit.hitType).Add(hit.trackingId).Add(hit.clientId);
    values.Add(hit.appVersion).Add(hit.language).Add(hit.screenName).Add(hit.eventCategory);
    values.Add(hit.eventAction).Add(hit.eventLabel).Add(hit.eventValue).Add(hit.payload);
    db_.Run(
        "INSERT INTO analytics_hits (received, hit_type, tracking_id, client_id, app_version, language, "
        "screen_name, event_category, event_action, event_label, event_value, payload) "
        "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12)",
        values);
}

// Returns how many hits were deleted; one received exactly at the limit stays.
std::int64_t PostgresAnalyticsSession::PruneHits(std::int64_t receivedBefore) {
    return db_.Run("DELETE FROM analytics_hits WHERE received < $1", P().Add(receivedBefore)).Changes();
}

std::optional<std::string> PostgresAnalyticsSession::OperatorSetting(std::string_view name) {
    PostgresResult row = db_.Run("SELECT value FROM operator_settings WHERE name = $1", P().Add(name));
    if (row.Rows() == 0) return std::nullopt;
    return row.Text(0, 0);
}

void PostgresAnalyticsSession::PutOperatorSetting(std::string_view name, const std::string& value) {
    db_.Run(
        "INSERT INTO operator_settings (name, value) VALUES ($1, $2) "
        "ON CONFLICT (name) DO UPDATE SET value = excluded.value",
        P().Add(name).Add(value));
}

// With a twelve-hour session made at 1000, expires is 44200: the session is live up to 44199, and
// from 44200 on it is refused and may be pruned.
void PostgresAnalyticsSession::PutOperatorSession(const std::string& digest, std::int64_t expires) {
    db_.Run(
        "INSERT INTO operator_sessions (token_digest, expires) VALUES ($1, $2) "
        "ON CONFLICT (token_digest) DO UPDATE SET expires = excluded.expires",
        P().Add(digest).Add(expires));
}

bool PostgresAnalyticsSession::OperatorSessionLive(const std::string& digest, std::int64_t now) {
    return db_.Run("SELECT 1 FROM operator_sessions WHERE token_digest = $1 AND expires > $2",
                   P().Add(digest).Add(now))
               .Rows() > 0;
}

void PostgresAnalyticsSession::RemoveOperatorSession(const std::string& digest) {
    db_.Run("DELETE FROM operator_sessions WHERE token_digest = $1", P().Add(digest));
}

// The exact opposite of the test in OperatorSessionLive, so pruning cannot remove a session that
// is still live at the same time.
void PostgresAnalyticsSession::PruneOperatorSessions(std::int64_t now) {
    db_.Run("DELETE FROM operator_sessions WHERE expires <= $1", P().Add(now));
}

// The statement must use $1 to $3 as InRange does and select three columns in this order: day,
// series name, whole number. Days without matching rows are absent from the result rather than
// zero.
std::vector<DailyValue> PostgresAnalyticsSession::Daily(const std::string& sql,
                                                        const DashboardFilter& filter) {
    PostgresResult rows = db_.Run(sql, Filter(filter));
    std::vector<DailyValue> values;
    for (int row = 0; row < rows.Rows(); ++row) {
        values.push_back({rows.Text(row, 0), rows.Text(row, 1), static_cast<double>(rows.Int(row, 2))});
    }
    return values;
}

// Merges three queries by stage number: totals of the plays, where each player stopped, and the
// start events among the analytics hits.
std::vector<StageFigures> PostgresAnalyticsSession::Stages(const DashboardFilter& filter) {
    // A play with a result outside 0 to 3 counts as a play but as no clear, fail or quit. The
    // averages cover clears alone, because CASE gives NULL for other plays and AVG skips NULL.
    // They are fetched as whole hundredths: an average of 12.346 becomes 1235 and is read back as
    // 12.35.
    PostgresResult rows = db_.Run(
        "SELECT stage_id, COUNT(DISTINCT user_id), COUNT(*), COUNT(*) FILTER (WHERE result = 0), "
        "COUNT(*) FILTER (WHERE result IN (1, 2)), COUNT(*) FILTER (WHERE result = 3), "
        "ROUND(AVG(CASE WHEN result = 0 THEN remain_time END) * 100)::BIGINT, "
        "ROUND(AVG(CASE WHEN result = 0 THEN old_star + get_star END) * 100)::BIGINT, "
        "COALESCE(SUM(use_item_1), 0), COALESCE(SUM(use_item_2), 0), COALESCE(SUM(use_item_3), 0)" +
            InRange("stage_history") + " GROUP BY stage_id ORDER BY stage_id",
        Filter(filter));
    // Ordered by stage number, which gives the returned list its order after all three queries
    // have added to it.
    std::map<int, StageFigures> stages;
    for (int row = 0; row < rows.Rows(); ++row) {
        StageFigures& stage = stages[static_cast<int>(rows.Int(row, 0))];
        stage.stage = static_cast<int>(rows.Int(row, 0));
        stage.players = rows.Int(row, 1);
        stage.plays = rows.Int(row, 2);
        stage.clears = rows.Int(row, 3);
        stage.fails = rows.Int(row, 4);
        stage.quits = rows.Int(row, 5);
        // A stage nobody cleared has a NULL average, shown as 0.
        stage.averageTimeLeft = static_cast<double>(rows.OptionalInt(row, 6).value_or(0)) / 100.0;
        stage.averageStars = static_cast<double>(rows.OptionalInt(row, 7).value_or(0)) / 100.0;
        for (int item = 0; item < 3; ++item)
            stage.items[static_cast<std::size_t>(item)] = rows.Int(row, 8 + item);
    }
    // The highest id per user picks that player's latest play within the filter. A player whose
    // latest play was on stage 7 adds one to stage 7 and to no other.
    PostgresResult last = db_.Run("SELECT stage_id, COUNT(*) FROM stage_history WHERE id IN (SELECT MAX(id)" +
                                      InRange("stage_history") + " GROUP BY user_id) GROUP BY stage_id",
                                  Filter(filter));
    // These plays are among the rows the first query grouped, so the stage number is already set.
    for (int row = 0; row < last.Rows(); ++row)
        stages[static_cast<int>(last.Int(row, 0))].lastStageOf = last.Int(row, 1);
    // Labels are read like SQLite's CAST: the leading digits, 0 when there are none.
    PostgresResult starts = db_.Run(
        "SELECT stage, COUNT(*) FROM (SELECT COALESCE(substring(event_label from '^[0-9]{1,9}')::BIGINT, 0) "
        "AS stage" +
            InRange("analytics_hits", "app_version", "received") +
            " AND hit_type = 'event' AND event_category = 'Stage' AND event_action = 'Start') AS s "
            "WHERE stage > 0 GROUP BY stage",
        Filter(filter));
    // A label "12abc" arrives as stage 12, while "abc" becomes 0 and is dropped by the query. At
    // most nine digits are taken, so the number fits an int.
    for (int row = 0; row < starts.Rows(); ++row) {
        // A stage may have start events but no recorded plays; its entry is then created here, so
        // the number has to be set again.
        StageFigures& stage = stages[static_cast<int>(starts.Int(row, 0))];
        stage.stage = static_cast<int>(starts.Int(row, 0));
        stage.starts = starts.Int(row, 1);
    }
    std::vector<StageFigures> list;
    for (auto& [number, stage] : stages) list.push_back(stage);
    return list;
}

// The filter's version applies to the players who joined, not to their later activity, so someone
// who has since updated the app still counts as back.
RetentionFigures PostgresAnalyticsSession::Retention(const DashboardFilter& filter) {
    // A player counts as back on day n when any play, diamond change or video of theirs falls on the
    // local calendar day n days after the day they joined (that day may lie after the range).
    auto backOn = [&](int days) {
        // EXISTS counts a player once however often they played that day. Adding days to a DATE
        // crosses month ends: joined on 31 March, day 1 is 1 April.
        return "COUNT(*) FILTER (WHERE EXISTS (SELECT 1 FROM activity a WHERE a.user_id = c.id AND " +
               Day("a.inserted") + " = to_char(c.joined::DATE + " + std::to_string(days) +
               ", 'YYYY-MM-DD')))";
    };
    P values = Filter(filter);
    // Becomes $4, the end of the activity read. If the range ends at noon on the 11th, a player
    // who joined that morning has day 7 on the 18th, which ends seven and a half days after the
    // range; eight days cover it.
    values.Add(filter.to + 8 * 86400);
    PostgresResult row = db_.Run(
        "WITH activity AS (SELECT user_id, inserted FROM stage_history WHERE inserted >= $1::BIGINT AND "
        "inserted < $4::BIGINT UNION ALL SELECT user_id, inserted FROM diamond_history WHERE inserted >= "
        "$1::BIGINT AND inserted < $4::BIGINT UNION ALL SELECT user_id, inserted FROM video_history WHERE "
        "inserted >= $1::BIGINT AND inserted < $4::BIGINT), cohort AS (SELECT id, " +
            Day() + " AS joined" + InRange("users") + ") SELECT COUNT(*), " + backOn(1) + ", " + backOn(7) +
            " FROM cohort c",
        values);
    RetentionFigures figures;
    if (row.Rows() > 0) {
        figures.joined = row.Int(0, 0);
        figures.day1 = row.Int(0, 1);
        figures.day7 = row.Int(0, 2);
    }
    return figures;
}

// Not bound to the filter, so the list stays the same whichever version is chosen. UNION removes
// duplicates, and the order is that of text: "1.10" comes before "1.9".
std::vector<std::string> PostgresAnalyticsSession::AppVersions() {
    PostgresResult rows = db_.Run(
        "SELECT app_ver FROM users WHERE app_ver <> '' UNION SELECT app_version FROM analytics_hits "
        "WHERE app_version <> '' ORDER BY 1");
    std::vector<std::string> versions;
    for (int row = 0; row < rows.Rows(); ++row) versions.push_back(rows.Text(row, 0));
    return versions;
}

DashboardFigures PostgresAnalyticsSession::Dashboard(const DashboardFilter& filter) {
    DashboardFigures figures;
    // A player active several times on a day counts once for that day, but again on each other
    // day.
    figures.activePlayers = Daily("SELECT " + Day() + " AS day, 'players', COUNT(DISTINCT user_id) FROM (" +
                                      Activity() + ") AS activity GROUP BY day ORDER BY day",
                                  filter);
    figures.newPlayers = Daily(
        "SELECT " + Day() + " AS day, 'players', COUNT(*)" + InRange("users") + " GROUP BY day ORDER BY day",
        filter);
    figures.diamondsEarned =
        Daily("SELECT " + Day() + " AS day, type_name, SUM(add_num)" + InRange("diamond_history") +
                  " AND add_num > 0 GROUP BY day, type_name ORDER BY day, type_name",
              filter);
    // Spending is stored as negative amounts and turned positive here: -5 and -3 give 8. Changes
    // of 0 appear in neither diamond series.
    figures.diamondsSpent =
        Daily("SELECT " + Day() + " AS day, type_name, -SUM(add_num)" + InRange("diamond_history") +
                  " AND add_num < 0 GROUP BY day, type_name ORDER BY day, type_name",
              filter);
    figures.videoRewards =
        Daily("SELECT " + Day() + " AS day, type_name, COUNT(*)" + InRange("video_history") +
                  " GROUP BY day, type_name ORDER BY day, type_name",
              filter);
    // Hits keep their time and version in other columns than the history tables, so both names are
    // passed to InRange, and the time column to Day as well.
    figures.adViews =
        Daily("SELECT " + Day("received") + " AS day, event_action, COUNT(*)" +
                  InRange("analytics_hits", "app_version", "received") +
                  " AND hit_type = 'event' AND event_category = 'Ad' GROUP BY day, event_action "
                  "ORDER BY day, event_action",
              filter);
    figures.screenViews = Daily("SELECT " + Day("received") + " AS day, screen_name, COUNT(*)" +
                                    InRange("analytics_hits", "app_version", "received") +
                                    " AND hit_type = 'screenview' GROUP BY day, screen_name ORDER BY day, "
                                    "screen_name",
                                filter);
    // Adds up the events' values instead of counting events; one without a value adds 0.
    figures.loginBonuses =
        Daily("SELECT " + Day("received") + " AS day, event_action, SUM(COALESCE(event_value, 0))" +
                  InRange("analytics_hits", "app_version", "received") +
                  " AND hit_type = 'event' AND event_category = 'LoginBonus' GROUP BY day, "
                  "event_action ORDER BY day, event_action",
              filter);
    figures.retention = Retention(filter);
    figures.stages = Stages(filter);
    figures.appVersions = AppVersions();
    return figures;
}

}  // namespace bwserver
