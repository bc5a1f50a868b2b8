/*
 * Stores analytics hits, operator settings and sign-in sessions, and computes the dashboard's
 * figures straight from the raw history tables. The SQL for the figures is put together from a few
 * text helpers that share numbered parameters: ?1 and ?2 bound the time, ?3 is the app version.
 * Dashboard is the entry point for reading; it runs one query after another through Daily,
 * Retention, Stages and AppVersions. Statements come from the connection's cache by their text, so
 * two loops over the same text must not overlap.
 */
#include "server/SqliteAnalyticsSession.h"

#include <map>

#include "server/SqliteConnection.h"

namespace bwserver {
namespace {

// The rows of one history table inside the filter, with their local day.
std::string InRange(const std::string& table, const std::string& versionColumn = "app_ver",
                    const std::string& timeColumn = "inserted") {
    // The range is half-open: a row at exactly ?2 belongs to the next range, so adjoining ranges
    // count no row twice. An empty ?3 switches the version test off. The parameters are numbered
    // so that a query may contain this piece several times and still be bound once. Table and
    // column names become part of the SQL, so they must be fixed text from the code.
    return " FROM " + table + " WHERE " + timeColumn + " >= ?1 AND " + timeColumn + " < ?2 AND (?3 = '' OR " +
           versionColumn + " = ?3)";
}

// Gives the calendar day in the server's own time zone as YYYY-MM-DD text, which sorts in date
// order.
std::string Day(const std::string& timeColumn = "inserted") {
    return "date(" + timeColumn + ", 'unixepoch', 'localtime')";
}

// Every row that shows a player was there: plays, diamond changes, videos.
std::string Activity() {
    // UNION ALL keeps repeated users, which is cheaper than removing them here; whoever counts
    // players from this must use DISTINCT.
    return "SELECT user_id, inserted" + InRange("stage_history") + " UNION ALL SELECT user_id, inserted" +
           InRange("diamond_history") + " UNION ALL SELECT user_id, inserted" + InRange("video_history");
}

// Fits any statement built with InRange. A query with further parameters has to number them from
// ?4 on.
void BindFilter(SqliteStatement& statement, const DashboardFilter& filter) {
    statement.Bind(1, filter.from).Bind(2, filter.to).Bind(3, std::string_view(filter.appVersion));
}

}  // namespace

void SqliteAnalyticsSession::InsertHit(const HitRecord& hit) {
    SqliteStatement insert = db_.Prepare(
        "INSERT INTO analytics_hits (received, hit_type, tracking_id, client_id, app_version, language, "
        "screen_name, event_category, event_action, event_label, event_value, payload) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    insert.Bind(1, hit.received).Bind(2, hit.hitType).Bind(3, hit.trackingId).Bind(4, hit.clientId);
    insert.Bind(5, hit.appVersion).Bind(6, hit.language).Bind(7, hit.screenName).Bind(8, hit.eventCategory);
    insert.Bind(9, hit.eventAction).Bind(10, hit.eventLabel).Bind(11, hit.eventValue).Bind(12, hit.payload);
    insert.Run();
}

std::int64_t SqliteAnalyticsSession::PruneHits(std::int64_t receivedBefore) {
    SqliteStatement prune = db_.Prepare("DELETE FROM analytics_hits WHERE received < ?");
    prune.Bind(1, receivedBefore).Run();
    // The count belongs to the DELETE just run, so it is read before anything else runs on the
    // connection.
    return prune.Changes();
}

// No row gives nullopt, which stays distinct from a setting stored as empty text.
std::optional<std::string> SqliteAnalyticsSession::OperatorSetting(std::string_view name) {
    SqliteStatement row = db_.Prepare("SELECT value FROM operator_settings WHERE name = ?");
    row.Bind(1, name);
    if (!row.Step()) return std::nullopt;
    return row.Text(0);
}

void SqliteAnalyticsSession::PutOperatorSetting(std::string_view name, const std::string& value) {
    db_.Prepare(
           "INSERT INTO operator_settings (name, value) VALUES (?, ?) "
           "ON CONFLICT (name) DO UPDATE SET value = excluded.value")
        .Bind(1, name)
        .Bind(2, value)
        .Run();
}

void SqliteAnalyticsSession::PutOperatorSession(const std::string& digest, std::int64_t expires) {
    db_.Prepare("INSERT OR REPLACE INTO operator_sessions (token_digest, expires) VALUES (?, ?)")
        .Bind(1, digest)
        .Bind(2, expires)
        .Run();
}

// A session whose expiry equals now is already over. PruneOperatorSessions uses the exact opposite
// test, so it removes no session that still counts as live here.
bool SqliteAnalyticsSession::OperatorSessionLive(const std::string& digest, std::int64_t now) {
    SqliteStatement row =
        db_.Prepare("SELECT 1 FROM operator_sessions WHERE token_digest = ? AND expires > ?");
    row.Bind(1, digest).Bind(2, now);
    return row.Step();
}

void SqliteAnalyticsSession::RemoveOperatorSession(const std::string& digest) {
    db_.Prepare("DELETE FROM operator_sessions WHERE token_digest = ?").Bind(1, digest).Run();
}

void SqliteAnalyticsSession::PruneOperatorSessions(std::int64_t now) {
    db_.Prepare("DELETE FROM operator_sessions WHERE expires <= ?").Bind(1, now).Run();
}

// The query must yield day, series name and number in that order. The number is read as an
// integer, so a query with fractions has to scale them itself, as Stages does for its averages.
std::vector<DailyValue> SqliteAnalyticsSession::Daily(const std::string& sql, const DashboardFilter& filter) {
    SqliteStatement rows = db_.Prepare(sql);
    BindFilter(rows, filter);
    std::vector<DailyValue> values;
    while (rows.Step()) {
        values.push_back({rows.Text(0), rows.Text(1), static_cast<double>(rows.Int(2))});
    }
    return values;
}

std::vector<StageFigures> SqliteAnalyticsSession::Stages(const DashboardFilter& filter) {
    // The CASE has no ELSE, so plays with a result other than 0 give NULL and AVG leaves them out.
    // Averages travel as whole hundredths: 12.346 becomes 1235 and is read back as 12.35. A stage
    // without any result 0 has a NULL average, which turns into 0 below.
    SqliteStatement rows = db_.Prepare(
        "SELECT stage_id, COUNT(DISTINCT user_id), COUNT(*), SUM(result = 0), SUM(result IN (1, 2)), "
        "SUM(result = 3), CAST(ROUND(AVG(CASE WHEN result = 0 THEN remain_time END) * 100) AS INTEGER), "
        "CAST(ROUND(AVG(CASE WHEN result = 0 THEN old_star + get_star END) * 100) AS INTEGER), "
        "SUM(use_item_1), SUM(use_item_2), SUM(use_item_3)" +
        InRange("stage_history") + " GROUP BY stage_id ORDER BY stage_id");
    BindFilter(rows, filter);
    // Three queries fill the same entries by stage number; the ordered map then yields the list in
    // ascending stage order.
    std::map<int, StageFigures> stages;
    while (rows.Step()) {
        StageFigures& stage = stages[static_cast<int>(rows.Int(0))];
        stage.stage = static_cast<int>(rows.Int(0));
        stage.players = rows.Int(1);
        stage.plays = rows.Int(2);
        stage.clears = rows.Int(3);
        stage.fails = rows.Int(4);
        stage.quits = rows.Int(5);
        stage.averageTimeLeft = static_cast<double>(rows.OptionalInt(6).value_or(0)) / 100.0;
        stage.averageStars = static_cast<double>(rows.OptionalInt(7).value_or(0)) / 100.0;
        for (int item = 0; item < 3; ++item) stage.items[static_cast<std::size_t>(item)] = rows.Int(8 + item);
    }
    // Takes each player's newest row inside the filter by highest id and counts those rows per
    // stage. A player with row 5 on stage 3 and row 9 on stage 4 counts for stage 4 alone. These
    // rows passed the same filter as the query above, so their stages are in the map already.
    SqliteStatement last =
        db_.Prepare("SELECT stage_id, COUNT(*) FROM stage_history WHERE id IN (SELECT MAX(id)" +
                    InRange("stage_history") + " GROUP BY user_id) GROUP BY stage_id");
    BindFilter(last, filter);
    while (last.Step()) stages[static_cast<int>(last.Int(0))].lastStageOf = last.Int(1);
    // Starts come from the analytics hits, not from the play history. A label that does not begin
    // with a number casts to 0 and is dropped by stage > 0.
    SqliteStatement starts = db_.Prepare("SELECT CAST(event_label AS INTEGER) AS stage, COUNT(*)" +
                                         InRange("analytics_hits", "app_version", "received") +
                                         " AND hit_type = 'event' AND event_category = 'Stage' AND "
                                         "event_action = 'Start' AND stage > 0 GROUP BY stage");
    BindFilter(starts, filter);
    while (starts.Step()) {
        // A stage that was started but has no history row in the range gets its entry here, so its
        // number must be set too.
        StageFigures& stage = stages[static_cast<int>(starts.Int(0))];
        stage.stage = static_cast<int>(starts.Int(0));
        stage.starts = starts.Int(1);
    }
    std::vector<StageFigures> list;
    for (auto& [number, stage] : stages) list.push_back(stage);
    return list;
}

RetentionFigures SqliteAnalyticsSession::Retention(const DashboardFilter& filter) {
    // A player counts as back on day n when any play, diamond change or video of theirs falls on the
    // local calendar day n days after the day they joined (that day may lie after the range).
    DashboardFilter later = filter;
    // Players who join late in the range need their seventh day looked at as well. Someone joining
    // at 10:00 on the 1st has day 7 on the 8th, which ends 7 days and 14 hours after joining, so
    // seven days would cut it short.
    later.to = filter.to + 8 * 86400;
    // EXISTS yields 0 or 1, so summing it counts players and not their rows.
    const std::string back = "EXISTS (SELECT 1 FROM activity a WHERE a.user_id = c.id AND " +
                             Day("a.inserted") + " = date(c.joined, '+%d day'))";
    auto backOn = [&](int days) {
        std::string text = back;
        text.replace(text.find("%d"), 2, std::to_string(days));
        return text;
    };
    // The version filter applies to the cohort only: a player who comes back on another app
    // version still counts. SUM over an empty cohort is NULL, hence the COALESCE to 0.
    SqliteStatement row = db_.Prepare(
        "WITH activity AS (SELECT user_id, inserted FROM stage_history WHERE inserted >= ?1 AND inserted < "
        "?4 "
        "UNION ALL SELECT user_id, inserted FROM diamond_history WHERE inserted >= ?1 AND inserted < ?4 "
        "UNION ALL SELECT user_id, inserted FROM video_history WHERE inserted >= ?1 AND inserted < ?4), "
        "cohort AS (SELECT id, " +
        Day() + " AS joined" + InRange("users") + ") SELECT COUNT(*), COALESCE(SUM(" + backOn(1) +
        "), 0), COALESCE(SUM(" + backOn(7) + "), 0) FROM cohort c");
    // ?2 keeps the original end for the cohort, while ?4 carries the extended end for the
    // activity.
    BindFilter(row, filter);
    row.Bind(4, later.to);
    RetentionFigures figures;
    if (row.Step()) {
        figures.joined = row.Int(0);
        figures.day1 = row.Int(1);
        figures.day7 = row.Int(2);
    }
    return figures;
}

std::vector<std::string> SqliteAnalyticsSession::AppVersions() {
    // UNION drops versions found in both tables. The order is that of text, so 1.10 comes before
    // 1.9.
    SqliteStatement rows = db_.Prepare(
        "SELECT app_ver FROM users WHERE app_ver != '' UNION SELECT app_version FROM analytics_hits "
        "WHERE app_version != '' ORDER BY 1");
    std::vector<std::string> versions;
    while (rows.Step()) versions.push_back(rows.Text(0));
    return versions;
}

DashboardFigures SqliteAnalyticsSession::Dashboard(const DashboardFilter& filter) {
    DashboardFigures figures;
    // Someone with five plays and a video on one day counts once for that day.
    figures.activePlayers = Daily("SELECT " + Day() + " AS day, 'players', COUNT(DISTINCT user_id) FROM (" +
                                      Activity() + ") GROUP BY day ORDER BY day",
                                  filter);
    figures.newPlayers = Daily(
        "SELECT " + Day() + " AS day, 'players', COUNT(*)" + InRange("users") + " GROUP BY day ORDER BY day",
        filter);
    figures.diamondsEarned =
        Daily("SELECT " + Day() + " AS day, type_name, SUM(add_num)" + InRange("diamond_history") +
                  " AND add_num > 0 GROUP BY day, type_name ORDER BY day, type_name",
              filter);
    // Spent diamonds are stored as negative amounts; the minus sign turns rows of -30 and -20 into
    // 50.
    figures.diamondsSpent =
        Daily("SELECT " + Day() + " AS day, type_name, -SUM(add_num)" + InRange("diamond_history") +
                  " AND add_num < 0 GROUP BY day, type_name ORDER BY day, type_name",
              filter);
    figures.videoRewards =
        Daily("SELECT " + Day() + " AS day, type_name, COUNT(*)" + InRange("video_history") +
                  " GROUP BY day, type_name ORDER BY day, type_name",
              filter);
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
    // Adds up the events' values where the other hit figures count rows; an event without a value
    // adds 0.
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
