/*
 * Copies a store one table at a time through a pair of TableAccess objects, driven by one fixed
 * list of tables. Run opens both sides, makes sure each listed target table is empty, then reads,
 * inserts and spot-checks each table before moving on to the next. Each side works in a single
 * transaction, and the target's is committed only after the last table has passed its check. An
 * exception on the way therefore leaves Run before the target's Commit.
 */
#include "server/StoreCopy.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include "server/PostgresTableAccess.h"
#include "server/SqliteTableAccess.h"
#include "server/Store.h"
#include "server/StoreUri.h"

namespace bwserver {
namespace {

struct Table {
    const char* name;
    // Values in a TableRow have no names, only positions, so this one list has to serve the read,
    // the insert and the check alike.
    std::vector<std::string> columns;
    // CompareSample matches rows by position, so this must be a unique key that gives one definite
    // order; present_receipts needs both of its columns for that.
    const char* orderBy;
    // True where the table hands out its own ids, whose counter has to be moved on after a copy.
    bool hasIdentity;
};

// Every table of the current schema, parents before the tables that refer to them.
const std::vector<Table>& Tables() {
    // Rows are inserted in this order, so a new table goes after those it refers to. A new column
    // must be added here as well: the copy and its check look only at the columns listed.
    static const std::vector<Table> tables = {
        {"accounts", {"id", "created"}, "id", true},
        {"users",
         {"id", "generate_id", "public_id", "account_id", "language", "app_ver", "model", "referrer_type",
          "restore_pending", "inserted", "updated"},
         "id",
         true},
        {"backups",
         {"account_id", "diamond", "stage", "name", "data", "star", "unlock", "updated"},
         "account_id",
         false},
        {"takeovers",
         {"account_id", "link_id", "password_hash", "failed_count", "locked_until", "updated"},
         "account_id",
         false},
        {"takeover_misses", {"link_id", "failed_count", "locked_until", "updated"}, "link_id", false},
        {"presents",
         {"id", "account_id", "item_id", "count", "title", "description", "start", "end_time"},
         "id",
         true},
        {"present_receipts", {"present_id", "account_id", "received"}, "present_id, account_id", false},
        {"present_claims",
         {"user_id", "claim_id", "requested", "received", "inserted"},
         "user_id, claim_id",
         false},
        {"stage_history",
         {"id",           "user_id",        "stage_id",       "result",         "remain_time", "clear_time",
          "delete_block", "old_star",       "get_star",       "all_star",       "use_item_1",  "use_item_2",
          "use_item_3",   "use_continue_1", "use_continue_2", "use_continue_3", "debug",       "version",
          "app_ver",      "inserted"},
         "id",
         true},
        {"diamond_history",
         {"id", "user_id", "type_name", "type_id", "add_num", "rest_num", "debug", "app_ver", "inserted"},
         "id",
         true},
        {"video_history",
         {"id", "user_id", "type_name", "type_id", "debug", "app_ver", "inserted"},
         "id",
         true},
        {"error_reports", {"id", "spot", "user_id", "error", "inserted"}, "id", true},
        {"referrers", {"id", "user_id", "referrer", "click", "begin_time", "inserted"}, "id", true},
        {"feedback", {"id", "user_id", "type", "comment", "app_ver", "inserted"}, "id", true},
        {"advertising_ids", {"advertising_id", "inserted"}, "advertising_id", false},
        {"operator_entries", {"kind", "id", "json"}, "kind, id", false},
        {"analytics_hits",
         {"id", "received", "hit_type", "tracking_id", "client_id", "app_version", "language", "screen_name",
          "event_category", "event_action", "event_label", "event_value", "payload"},
         "id",
         true},
        {"operator_settings", {"name", "value"}, "name", false},
        {"rate_buckets", {"key", "sixtieths", "updated"}, "key", false},
        {"operator_sessions", {"token_digest", "expires"}, "token_digest", false},
    };
    return tables;
}

// The store that Open returns is dropped at once, as only its setup work is wanted; the rows then
// go through a separate access object for the same location.
std::unique_ptr<TableAccess> Access(const StoreUri& uri) {
    // Opening the store first creates or migrates its tables to the current version.
    uri.Open(1);
    if (uri.GetKind() == StoreUri::Kind::Sqlite) return std::make_unique<SqliteTableAccess>(uri.Location());
    return std::make_unique<PostgresTableAccess>(uri.Location());
}

// The same rows at the first, middle and last position of both sides.
void CompareSample(const Table& table, const std::vector<TableRow>& source, TableAccess& target) {
    // Reads back through the target's still open transaction, which is how the rows just inserted
    // can be checked before they are committed.
    std::vector<TableRow> copied = target.ReadAll(table.name, table.columns, table.orderBy);
    if (copied.size() != source.size())
        throw std::runtime_error(std::string("row count differs in ") + table.name);
    // Without rows, size() - 1 would wrap round to a huge index.
    if (source.empty()) return;
    // Five rows are compared at positions 0, 2 and 4; a single row is compared with itself three
    // times, which does no harm.
    for (std::size_t at : {std::size_t{0}, source.size() / 2, source.size() - 1}) {
        if (copied[at] != source[at]) {
            throw std::runtime_error(std::string("copied row differs in ") + table.name + " at position " +
                                     std::to_string(at));
        }
    }
}

}  // namespace

std::int64_t StoreCopy::Run(const StoreUri& from, const StoreUri& to, std::ostream& out) {
    auto source = Access(from);
    auto target = Access(to);
    // Begun before the counts, so that the emptiness check and the inserts belong to the same
    // transaction.
    target->Begin();
    // All tables are counted before the first insert, so a filled table late in the list stops the
    // copy before any work is done.
    for (const Table& table : Tables()) {
        if (target->Count(table.name) != 0) {
            throw std::runtime_error(std::string("the target store already holds rows in ") + table.name);
        }
    }
    source->Begin();
    std::int64_t total = 0;
    for (const Table& table : Tables()) {
        // The whole table is held in memory, and CompareSample loads the target's copy beside it,
        // so the largest table sets the memory needed.
        std::vector<TableRow> rows = source->ReadAll(table.name, table.columns, table.orderBy);
        for (const TableRow& row : rows) target->Insert(table.name, table.columns, row);
        // The rows brought their own ids along; with the counter left behind, a later insert could
        // be given an id that is already taken.
        if (table.hasIdentity) target->AfterInsertingIds(table.name);
        CompareSample(table, rows, *target);
        out << table.name << ": " << rows.size() << " rows\n";
        total += static_cast<std::int64_t>(rows.size());
    }
    source->Commit();
    target->Commit();
    out << "copied " << total << " rows\n";
    return total;
}

}  // namespace bwserver
