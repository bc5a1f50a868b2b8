/*
 * Keeps the database layout as an ordered list of SQL scripts and brings a database up to date by
 * running the ones it lacks. SQLite's user_version holds the number of steps already applied, and
 * the same number is the index of the next step. Migrate goes round once per step, each time in a
 * fresh transaction that reads the version, runs one script and raises the number. A new file
 * starts at version 0 and so passes through the whole list.
 */
#include "server/SqliteSchema.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "server/SqliteConnection.h"

namespace bwserver {
namespace {

// Step n brings a database from version n to n + 1. Append new steps; never edit a released one.
const std::vector<std::string>& Steps() {
    // Built on the first call and kept for the life of the process, so the returned reference
    // stays valid. Position is meaning here: a database at version 2 next runs the entry at index
    // 2, so inserting or reordering entries would make existing databases skip or repeat a step.
    // Later steps also build on earlier ones, such as the third, which indexes history tables made
    // by the first.
    static const std::vector<std::string> steps = {
        R"sql(
CREATE TABLE accounts (id INTEGER PRIMARY KEY, created INTEGER NOT NULL);
CREATE TABLE users (
    id INTEGER PRIMARY KEY,
    generate_id TEXT NOT NULL UNIQUE,
    public_id TEXT NOT NULL UNIQUE,
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    language TEXT NOT NULL DEFAULT '',
    app_ver TEXT NOT NULL DEFAULT '',
    model TEXT NOT NULL DEFAULT '',
    referrer_type INTEGER NOT NULL DEFAULT 0,
    restore_pending INTEGER NOT NULL DEFAULT 0,
    inserted INTEGER NOT NULL,
    updated INTEGER NOT NULL);
CREATE INDEX users_account ON users(account_id);
CREATE TABLE backups (
    account_id INTEGER PRIMARY KEY REFERENCES accounts(id),
    diamond INTEGER NOT NULL, stage INTEGER NOT NULL,
    name TEXT NOT NULL, data TEXT NOT NULL, star TEXT NOT NULL, unlock TEXT NOT NULL,
    updated INTEGER NOT NULL);
CREATE TABLE takeovers (
    account_id INTEGER PRIMARY KEY REFERENCES accounts(id),
    link_id TEXT NOT NULL UNIQUE,
    password_hash TEXT NOT NULL,
    failed_count INTEGER NOT NULL DEFAULT 0,
    locked_until INTEGER NOT NULL DEFAULT 0,
    updated INTEGER NOT NULL);
CREATE TABLE presents (
    id INTEGER PRIMARY KEY,
    account_id INTEGER REFERENCES accounts(id),
    item_id INTEGER NOT NULL, count INTEGER NOT NULL,
    title TEXT NOT NULL, description TEXT NOT NULL,
    start INTEGER NOT NULL, end_time INTEGER);
CREATE INDEX presents_account ON presents(account_id);
CREATE TABLE present_receipts (
    present_id INTEGER NOT NULL REFERENCES presents(id),
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    received INTEGER NOT NULL,
    PRIMARY KEY (present_id, account_id));
CREATE TABLE stage_history (
    id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id),
    stage_id INTEGER, result INTEGER, remain_time INTEGER, clear_time INTEGER, delete_block INTEGER,
    old_star INTEGER, get_star INTEGER, all_star INTEGER,
    use_item_1 INTEGER, use_item_2 INTEGER, use_item_3 INTEGER,
    use_continue_1 INTEGER, use_continue_2 INTEGER, use_continue_3 INTEGER,
    debug INTEGER, version INTEGER, app_ver TEXT, inserted INTEGER NOT NULL);
CREATE TABLE diamond_history (
    id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id),
    type_name TEXT, type_id INTEGER, add_num INTEGER, rest_num INTEGER, debug INTEGER, app_ver TEXT,
    inserted INTEGER NOT NULL);
CREATE TABLE video_history (
    id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id),
    type_name TEXT, type_id INTEGER, debug INTEGER, app_ver TEXT, inserted INTEGER NOT NULL);
CREATE TABLE error_reports (
    id INTEGER PRIMARY KEY, spot INTEGER, user_id TEXT, error TEXT, inserted INTEGER NOT NULL);
CREATE TABLE referrers (
    id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id),
    referrer TEXT, click INTEGER, begin_time INTEGER, inserted INTEGER NOT NULL);
CREATE TABLE feedback (
    id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id),
    type INTEGER, comment TEXT, app_ver TEXT, inserted INTEGER NOT NULL);
CREATE TABLE advertising_ids (advertising_id TEXT PRIMARY KEY, inserted INTEGER NOT NULL);
CREATE TABLE operator_entries (
    kind TEXT NOT NULL, id INTEGER NOT NULL, json TEXT NOT NULL, PRIMARY KEY (kind, id));
)sql",
        // Back-off of guessed takeover IDs that no account holds, and the answers given to present claims.
        R"sql(
CREATE TABLE takeover_misses (
    link_id TEXT PRIMARY KEY,
    failed_count INTEGER NOT NULL,
    locked_until INTEGER NOT NULL,
    updated INTEGER NOT NULL);
CREATE INDEX takeover_misses_updated ON takeover_misses(updated);
CREATE TABLE present_claims (
    user_id INTEGER NOT NULL REFERENCES users(id),
    claim_id TEXT NOT NULL,
    requested TEXT NOT NULL,
    received TEXT NOT NULL,
    inserted INTEGER NOT NULL,
    PRIMARY KEY (user_id, claim_id));
)sql",
        // Analytics hits, the operator's settings, and day indexes for the dashboard.
        R"sql(
CREATE TABLE analytics_hits (
    id INTEGER PRIMARY KEY, received INTEGER NOT NULL,
    hit_type TEXT NOT NULL, tracking_id TEXT NOT NULL, client_id TEXT NOT NULL,
    app_version TEXT NOT NULL DEFAULT '', language TEXT NOT NULL DEFAULT '',
    screen_name TEXT NOT NULL DEFAULT '', event_category TEXT NOT NULL DEFAULT '',
    event_action TEXT NOT NULL DEFAULT '', event_label TEXT NOT NULL DEFAULT '', event_value INTEGER,
    payload TEXT NOT NULL);
CREATE INDEX analytics_hits_received ON analytics_hits(received);
CREATE TABLE operator_settings (name TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE INDEX stage_history_inserted ON stage_history(inserted);
CREATE INDEX diamond_history_inserted ON diamond_history(inserted);
CREATE INDEX video_history_inserted ON video_history(inserted);
)sql",
        // Rate limits held in the database, so that every instance on it draws on the same buckets.
        R"sql(
CREATE TABLE rate_buckets (key TEXT PRIMARY KEY, sixtieths INTEGER NOT NULL, updated INTEGER NOT NULL);
CREATE INDEX rate_buckets_updated ON rate_buckets(updated);
)sql",
        // The dashboard's sign-in sessions, so that any instance on the database knows them.
        R"sql(
CREATE TABLE operator_sessions (token_digest TEXT PRIMARY KEY, expires INTEGER NOT NULL);
)sql",
    };
    return steps;
}

}  // namespace

// Follows from the length of the list, so appending a step raises the version by itself: five
// steps make version 5.
int SqliteSchema::CurrentVersion() {
    return static_cast<int>(Steps().size());
}

void SqliteSchema::Migrate(SqliteConnection& connection) {
    for (;;) {
        // IMMEDIATE takes the write lock before the version is read. When two servers start on one
        // database, the second waits for the lock and then sees the raised version; with a plain
        // BEGIN both could read the old number and try the same step.
        connection.Execute("BEGIN IMMEDIATE");
        try {
            int version = connection.UserVersion();
            // Thrown inside the try, so the handler below ends the transaction and gives the lock
            // back before the error reaches the caller.
            if (version > CurrentVersion()) {
                throw std::runtime_error("the database was written by a newer server (schema version " +
                                         std::to_string(version) + ")");
            }
            // The one way out without an error. Nothing was written in this round; the COMMIT just
            // ends the transaction and releases the lock.
            if (version == CurrentVersion()) {
                connection.Execute("COMMIT");
                return;
            }
            // SQLite can roll back table changes like any others, so a script that fails halfway
            // leaves no half-made tables behind. A script must not contain BEGIN or COMMIT of its
            // own, since that would break this transaction apart.
            connection.Execute(Steps()[version]);
            connection.Execute("PRAGMA user_version = " + std::to_string(version + 1));
            connection.Execute("COMMIT");
        } catch (...) {
            // Undoes just the step in progress. Steps from earlier rounds are committed and stay,
            // and the next call goes on from the version they left.
            connection.Execute("ROLLBACK");
            throw;
        }
    }
}

}  // namespace bwserver
