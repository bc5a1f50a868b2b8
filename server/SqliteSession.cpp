/*
 * Carries out the game server's reads and writes on players, backups, takeovers, presents, rate
 * limits, history and operator entries, as SQL over one connection. Lookups return nullopt when no
 * row matches, and writes that may meet an existing row settle it with ON CONFLICT inside the
 * statement. Rows become records through shared readers that go by column position, so a SELECT
 * list and its reader must change together. Prepared statements are cached by text, so loops read
 * their rows fully into a vector before returning, and the same text must not be run again inside
 * its own loop.
 */
#include "server/SqliteSession.h"

#include <sqlite3.h>

#include "server/SqliteConnection.h"

namespace bwserver {
namespace {

// ReadUser picks these up by position, counting from 0; a new column belongs at the end of both.
const char* const UserColumns =
    "id, generate_id, public_id, account_id, language, app_ver, model, referrer_type, restore_pending, "
    "inserted, "
    "updated";

// Needs a row that Step has just delivered; it does not step by itself.
UserRecord ReadUser(const SqliteStatement& row) {
    UserRecord user;
    user.id = row.Int(0);
    user.generateId = row.Text(1);
    user.publicId = row.Text(2);
    user.accountId = row.Int(3);
    user.language = row.Text(4);
    user.appVer = row.Text(5);
    user.model = row.Text(6);
    user.referrerType = static_cast<int>(row.Int(7));
    user.restorePending = row.Int(8) != 0;
    user.inserted = row.Int(9);
    user.updated = row.Int(10);
    return user;
}

// Serves both takeovers and takeover_misses, so each SELECT that uses it must give the same six
// columns in this order.
TakeoverRecord ReadTakeover(const SqliteStatement& row) {
    TakeoverRecord takeover;
    takeover.accountId = row.Int(0);
    takeover.linkId = row.Text(1);
    takeover.passwordHash = row.Text(2);
    takeover.failedCount = static_cast<int>(row.Int(3));
    takeover.lockedUntil = row.Int(4);
    takeover.updated = row.Int(5);
    return takeover;
}

// The p. prefix requires the query to name the table "presents p". Queries that also deliver a
// receipt time append it as a ninth column.
const char* const PresentColumns =
    "p.id, p.account_id, p.item_id, p.count, p.title, p.description, p.start, p.end_time";

// Account and end time stay optional: a NULL account marks a present for everyone, and a NULL end
// one that never runs out. The receipt time is not read here, since not every query has it.
PresentRecord ReadPresent(const SqliteStatement& row) {
    PresentRecord present;
    present.id = row.Int(0);
    present.accountId = row.OptionalInt(1);
    present.itemId = static_cast<int>(row.Int(2));
    present.count = static_cast<int>(row.Int(3));
    present.title = row.Text(4);
    present.description = row.Text(5);
    present.start = row.Int(6);
    present.end = row.OptionalInt(7);
    return present;
}

}  // namespace

// last_insert_rowid belongs to the connection and changes with its next insert, so it must be read
// directly after this one.
std::int64_t SqliteSession::CreateAccount(std::int64_t now) {
    db_.Prepare("INSERT INTO accounts (created) VALUES (?)").Bind(1, now).Run();
    SqliteStatement id = db_.Prepare("SELECT last_insert_rowid()");
    id.Step();
    return id.Int(0);
}

// Returns false when generate_id or public_id is taken already, which lets the caller try again
// with other ids. On success the new row id is written into the record; on false the record is
// left as it was.
bool SqliteSession::InsertUser(UserRecord& user) {
    SqliteStatement insert = db_.Prepare(
        "INSERT INTO users (generate_id, public_id, account_id, language, app_ver, model, referrer_type, "
        "restore_pending, inserted, updated) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING");
    insert.Bind(1, user.generateId).Bind(2, user.publicId).Bind(3, user.accountId).Bind(4, user.language);
    insert.Bind(5, user.appVer).Bind(6, user.model).Bind(7, std::int64_t{user.referrerType});
    insert.Bind(8, std::int64_t{user.restorePending}).Bind(9, user.inserted).Bind(10, user.updated);
    insert.Run();
    // This test has to come before the id is read: after a skipped insert last_insert_rowid still
    // names the row of some earlier insert, and the user would get a foreign id.
    if (insert.Changes() == 0) return false;
    SqliteStatement id = db_.Prepare("SELECT last_insert_rowid()");
    id.Step();
    user.id = id.Int(0);
    return true;
}

// The column name becomes part of the SQL, so it must be a fixed name from the code, while the
// value is bound. Both callers pass a UNIQUE column, so there is at most one match.
std::optional<UserRecord> SqliteSession::FindUser(const std::string& column, const std::string& value) {
    SqliteStatement select =
        db_.Prepare(std::string("SELECT ") + UserColumns + " FROM users WHERE " + column + " = ?");
    select.Bind(1, value);
    if (!select.Step()) return std::nullopt;
    return ReadUser(select);
}

std::optional<UserRecord> SqliteSession::FindUserByGenerateId(const std::string& generateId) {
    return FindUser("generate_id", generateId);
}

std::optional<UserRecord> SqliteSession::FindUserByPublicId(const std::string& publicId) {
    return FindUser("public_id", publicId);
}

// Leaves generate_id, public_id and inserted alone, so changes to those fields in the record are
// not saved. SetGenerateId is the way to change the first of them.
void SqliteSession::UpdateUser(const UserRecord& user) {
    SqliteStatement update = db_.Prepare(
        "UPDATE users SET account_id = ?, language = ?, app_ver = ?, model = ?, referrer_type = ?, "
        "restore_pending = ?, updated = ? WHERE id = ?");
    update.Bind(1, user.accountId).Bind(2, user.language).Bind(3, user.appVer).Bind(4, user.model);
    update.Bind(5, std::int64_t{user.referrerType}).Bind(6, std::int64_t{user.restorePending});
    update.Bind(7, user.updated).Bind(8, user.id);
    update.Run();
}

// Several users can share one account. The list is in id order and empty when the account has
// none.
std::vector<UserRecord> SqliteSession::UsersOfAccount(std::int64_t accountId) {
    SqliteStatement select =
        db_.Prepare(std::string("SELECT ") + UserColumns + " FROM users WHERE account_id = ? ORDER BY id");
    select.Bind(1, accountId);
    std::vector<UserRecord> users;
    while (select.Step()) users.push_back(ReadUser(select));
    return users;
}

std::vector<std::pair<std::int64_t, std::string>> SqliteSession::GenerateIdsWithoutPrefix(
    const std::string& prefix) {
    // Compares the leading characters instead of using LIKE, where % and _ would act as wildcards
    // and letter case would be ignored. For the prefix "ab_", "ab_9" has it and "abc9" does not.
    // All rows are collected before returning, so the caller may rewrite the ids with
    // SetGenerateId as it walks the list.
    SqliteStatement select =
        db_.Prepare("SELECT id, generate_id FROM users WHERE substr(generate_id, 1, length(?1)) <> ?1");
    select.Bind(1, prefix);
    std::vector<std::pair<std::int64_t, std::string>> rows;
    while (select.Step()) rows.emplace_back(select.Int(0), select.Text(1));
    return rows;
}

// EXISTS stops at the first match and always yields a single row holding 0 or 1.
bool SqliteSession::AnyGenerateIdWithPrefix(const std::string& prefix) {
    SqliteStatement select =
        db_.Prepare("SELECT EXISTS (SELECT 1 FROM users WHERE substr(generate_id, 1, length(?1)) = ?1)");
    select.Bind(1, prefix);
    return select.Step() && select.Int(0) != 0;
}

// The column is UNIQUE, so an id that another user already holds cannot be stored.
void SqliteSession::SetGenerateId(std::int64_t userId, const std::string& generateId) {
    db_.Prepare("UPDATE users SET generate_id = ? WHERE id = ?").Bind(1, generateId).Bind(2, userId).Run();
}

std::optional<BackupRecord> SqliteSession::FindBackup(std::int64_t accountId) {
    SqliteStatement select = db_.Prepare(
        "SELECT account_id, diamond, stage, name, data, star, unlock, updated FROM backups WHERE account_id "
        "= ?");
    select.Bind(1, accountId);
    if (!select.Step()) return std::nullopt;
    BackupRecord backup;
    backup.accountId = select.Int(0);
    backup.diamond = select.Int(1);
    backup.stage = select.Int(2);
    backup.name = select.Text(3);
    backup.data = select.Text(4);
    backup.star = select.Text(5);
    backup.unlock = select.Text(6);
    backup.updated = select.Int(7);
    return backup;
}

// There is one backup per account: a later one replaces all fields of the earlier, with no merging
// and no comparison of which is newer.
void SqliteSession::PutBackup(const BackupRecord& backup) {
    SqliteStatement upsert = db_.Prepare(
        "INSERT INTO backups (account_id, diamond, stage, name, data, star, unlock, updated) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (account_id) DO UPDATE SET diamond = excluded.diamond, "
        "stage = excluded.stage, name = excluded.name, data = excluded.data, star = excluded.star, "
        "unlock = excluded.unlock, updated = excluded.updated");
    upsert.Bind(1, backup.accountId).Bind(2, backup.diamond).Bind(3, backup.stage).Bind(4, backup.name);
    upsert.Bind(5, backup.data).Bind(6, backup.star).Bind(7, backup.unlock).Bind(8, backup.updated);
    upsert.Run();
}

// The column name goes into the SQL as it is and must come from the code; the value is bound as
// text.
std::optional<TakeoverRecord> SqliteSession::FindTakeover(const std::string& where,
                                                          const std::string& value) {
    SqliteStatement select = db_.Prepare(
        "SELECT account_id, link_id, password_hash, failed_count, locked_until, updated FROM takeovers "
        "WHERE " +
        where + " = ?");
    select.Bind(1, value);
    if (!select.Step()) return std::nullopt;
    return ReadTakeover(select);
}

// Has its own statement because the account id is bound as a number, while the helper above takes
// text.
std::optional<TakeoverRecord> SqliteSession::FindTakeoverByAccount(std::int64_t accountId) {
    SqliteStatement select = db_.Prepare(
        "SELECT account_id, link_id, password_hash, failed_count, locked_until, updated FROM takeovers "
        "WHERE account_id = ?");
    select.Bind(1, accountId);
    if (!select.Step()) return std::nullopt;
    return ReadTakeover(select);
}

std::optional<TakeoverRecord> SqliteSession::FindTakeoverByLinkId(const std::string& linkId) {
    return FindTakeover("link_id", linkId);
}

// Stores or replaces the account's takeover, and returns false when the link id belongs to another
// account. If account 7 holds a link id, storing it for account 8 is turned down, while storing it
// again for account 7 updates that row.
bool SqliteSession::PutTakeover(const TakeoverRecord& takeover) {
    // The upsert below resolves a clash on account_id only. A link id held by another account
    // would break the UNIQUE rule and raise an error, so it is looked up first.
    auto holder = FindTakeoverByLinkId(takeover.linkId);
    if (holder && holder->accountId != takeover.accountId) return false;
    SqliteStatement upsert = db_.Prepare(
        "INSERT INTO takeovers (account_id, link_id, password_hash, failed_count, locked_until, updated) "
        "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (account_id) DO UPDATE SET link_id = excluded.link_id, "
        "password_hash = excluded.password_hash, failed_count = excluded.failed_count, "
        "locked_until = excluded.locked_until, updated = excluded.updated");
    upsert.Bind(1, takeover.accountId).Bind(2, takeover.linkId).Bind(3, takeover.passwordHash);
    upsert.Bind(4, std::int64_t{takeover.failedCount})
        .Bind(5, takeover.lockedUntil)
        .Bind(6, takeover.updated);
    upsert.Run();
    return true;
}

// Misses have no account and no password hash; the constants 0 and '' fill those two places so
// that ReadTakeover fits. The caller must not take the 0 for an account id.
std::optional<TakeoverRecord> SqliteSession::FindTakeoverMiss(const std::string& linkId) {
    SqliteStatement select = db_.Prepare(
        "SELECT 0, link_id, '', failed_count, locked_until, updated FROM takeover_misses WHERE link_id = ?");
    select.Bind(1, linkId);
    if (!select.Step()) return std::nullopt;
    return ReadTakeover(select);
}

// Saves the link id, the counter and the two times; the account and hash in the record are
// ignored.
void SqliteSession::PutTakeoverMiss(const TakeoverRecord& miss) {
    SqliteStatement upsert = db_.Prepare(
        "INSERT INTO takeover_misses (link_id, failed_count, locked_until, updated) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (link_id) DO UPDATE SET failed_count = excluded.failed_count, "
        "locked_until = excluded.locked_until, updated = excluded.updated");
    upsert.Bind(1, miss.linkId).Bind(2, std::int64_t{miss.failedCount}).Bind(3, miss.lockedUntil);
    upsert.Bind(4, miss.updated).Run();
}

// A miss updated at exactly the given time is kept. The index on updated spares this a walk
// through the whole table.
void SqliteSession::PruneTakeoverMisses(std::int64_t before) {
    db_.Prepare("DELETE FROM takeover_misses WHERE updated < ?").Bind(1, before).Run();
}

std::optional<RateBucketRecord> SqliteSession::FindRateBucket(const std::string& key) {
    SqliteStatement select = db_.Prepare("SELECT key, sixtieths, updated FROM rate_buckets WHERE key = ?");
    select.Bind(1, key);
    if (!select.Step()) return std::nullopt;
    return RateBucketRecord{select.Text(0), select.Int(1), select.Int(2)};
}

// Replaces the amount and time together, since a level means nothing without the moment it was
// computed for. The new values are absolute, so the caller reads the bucket and works out the new
// level within one transaction.
void SqliteSession::PutRateBucket(const RateBucketRecord& bucket) {
    db_.Prepare(
           "INSERT INTO rate_buckets (key, sixtieths, updated) VALUES (?, ?, ?) ON CONFLICT (key) DO UPDATE "
           "SET sixtieths = excluded.sixtieths, updated = excluded.updated")
        .Bind(1, bucket.key)
        .Bind(2, bucket.sixtieths)
        .Bind(3, bucket.updated)
        .Run();
}

void SqliteSession::PruneRateBuckets(std::int64_t before) {
    db_.Prepare("DELETE FROM rate_buckets WHERE updated < ?").Bind(1, before).Run();
}

// Any id in the record is ignored; SQLite assigns one, and it is returned rather than written
// back.
std::int64_t SqliteSession::InsertPresent(const PresentRecord& present) {
    SqliteStatement insert = db_.Prepare(
        "INSERT INTO presents (account_id, item_id, count, title, description, start, end_time) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)");
    insert.Bind(1, present.accountId)
        .Bind(2, std::int64_t{present.itemId})
        .Bind(3, std::int64_t{present.count});
    insert.Bind(4, present.title).Bind(5, present.description).Bind(6, present.start).Bind(7, present.end);
    insert.Run();
    SqliteStatement id = db_.Prepare("SELECT last_insert_rowid()");
    id.Step();
    return id.Int(0);
}

// Expects the eight PresentColumns followed by the receipt time, which ReadPresent does not cover
// and which is therefore taken from index 8 here.
std::vector<PresentRecord> SqliteSession::Presents(const std::string& sql, std::int64_t accountId,
                                                   std::int64_t now) {
    SqliteStatement select = db_.Prepare(sql);
    select.Bind(1, accountId).Bind(2, now);
    std::vector<PresentRecord> presents;
    while (select.Step()) {
        presents.push_back(ReadPresent(select));
        presents.back().received = select.Int(8);
    }
    return presents;
}

// Lists what the account can still collect, newest first: its own presents and those for everyone,
// inside their time window and without a receipt from this account. Both ends are inclusive, so a
// present from 100 to 200 is open at 200 and gone at 201. The constant 0 stands in the receipt
// column, as nothing has been received yet.
std::vector<PresentRecord> SqliteSession::OpenPresents(std::int64_t accountId, std::int64_t now) {
    return Presents(std::string("SELECT ") + PresentColumns +
                        ", 0 FROM presents p WHERE (p.account_id IS NULL OR p.account_id = ?1) "
                        "AND p.start <= ?2 AND (p.end_time IS NULL OR p.end_time >= ?2) "
                        "AND NOT EXISTS (SELECT 1 FROM present_receipts r WHERE r.present_id = p.id "
                        "AND r.account_id = ?1) ORDER BY p.id DESC",
                    accountId, now);
}

// Starts from the receipts, so a present stays in the list after its window has closed. Presents
// received at the same moment are ordered by id, which keeps the order stable.
std::vector<PresentRecord> SqliteSession::ReceivedPresents(std::int64_t accountId) {
    return Presents(std::string("SELECT ") + PresentColumns +
                        ", r.received FROM presents p JOIN present_receipts r ON r.present_id = p.id "
                        "WHERE r.account_id = ?1 ORDER BY r.received DESC, p.id DESC",
                    accountId, 0);
}

// Applies neither account nor time limits, and leaves the received field at its default because no
// receipt is joined.
std::vector<PresentRecord> SqliteSession::AllPresents() {
    SqliteStatement select =
        db_.Prepare(std::string("SELECT ") + PresentColumns + " FROM presents p ORDER BY p.id");
    std::vector<PresentRecord> presents;
    while (select.Step()) presents.push_back(ReadPresent(select));
    return presents;
}

// Checks and records in a single statement, under the same conditions as OpenPresents, so a
// present listed earlier but expired since is not handed out. The receipt's key is present plus
// account: a present for everyone can be taken once by each account, and a second attempt is
// skipped by ON CONFLICT.
bool SqliteSession::ReceivePresent(std::int64_t presentId, std::int64_t accountId, std::int64_t now) {
    SqliteStatement insert = db_.Prepare(
        "INSERT INTO present_receipts (present_id, account_id, received) "
        "SELECT p.id, ?2, ?3 FROM presents p WHERE p.id = ?1 AND (p.account_id IS NULL OR p.account_id = ?2) "
        "AND p.start <= ?3 AND (p.end_time IS NULL OR p.end_time >= ?3) ON CONFLICT DO NOTHING");
    insert.Bind(1, presentId).Bind(2, accountId).Bind(3, now);
    insert.Run();
    // False covers an unknown present, one for another account, one outside its window and one
    // already received. The caller should hand out the item on true alone.
    return insert.Changes() > 0;
}

// Looks up the answer stored for an earlier claim. The claim id is unique per user, not overall,
// so both parts are needed to find it.
std::optional<PresentClaimRecord> SqliteSession::FindPresentClaim(std::int64_t userId,
                                                                  const std::string& claimId) {
    SqliteStatement select = db_.Prepare(
        "SELECT user_id, claim_id, requested, received, inserted FROM present_claims "
        "WHERE user_id = ? AND claim_id = ?");
    select.Bind(1, userId).Bind(2, claimId);
    if (!select.Step()) return std::nullopt;
    PresentClaimRecord claim;
    claim.userId = select.Int(0);
    claim.claimId = select.Text(1);
    claim.requested = select.Text(2);
    claim.received = select.Text(3);
    claim.inserted = select.Int(4);
    return claim;
}

// Has no ON CONFLICT, so a second insert for the same user and claim id is an error and cannot
// overwrite the first answer; look it up with FindPresentClaim beforehand.
void SqliteSession::InsertPresentClaim(const PresentClaimRecord& claim) {
    SqliteStatement insert = db_.Prepare(
        "INSERT INTO present_claims (user_id, claim_id, requested, received, inserted) VALUES (?, ?, ?, ?, "
        "?)");
    insert.Bind(1, claim.userId).Bind(2, claim.claimId).Bind(3, claim.requested).Bind(4, claim.received);
    insert.Bind(5, claim.inserted).Run();
}

void SqliteSession::InsertStageHistory(const StageHistoryRecord& r) {
    SqliteStatement insert = db_.Prepare(
        "INSERT INTO stage_history (user_id, stage_id, result, remain_time, clear_time, delete_block, "
        "old_star, "
        "get_star, all_star, use_item_1, use_item_2, use_item_3, use_continue_1, use_continue_2, "
        "use_continue_3, debug, version, app_ver, inserted) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, "
        "?, ?, ?, ?)");
    // The order must match the column list above exactly. All of these are integers, so a swapped
    // pair would be stored without any error.
    std::int64_t values[] = {
        r.userId,         r.stageId,        r.result,         r.remainTime, r.clearTime,  r.deleteBlock,
        r.oldStar,        r.getStar,        r.allStar,        r.useItem[0], r.useItem[1], r.useItem[2],
        r.useContinue[0], r.useContinue[1], r.useContinue[2], r.debug,      r.version};
    // Parameters count from 1. The 17 numbers take 1 to 17, which leaves index at 18 for the app
    // version and 19 for the time.
    int index = 1;
    for (std::int64_t value : values) insert.Bind(index++, value);
    insert.Bind(index, r.appVer);
    insert.Bind(index + 1, r.inserted);
    insert.Run();
}

// The amount keeps its sign: the dashboard counts rows above 0 as earned and rows below 0 as
// spent.
void SqliteSession::InsertDiamondHistory(const EconomyHistoryRecord& r) {
    SqliteStatement insert = db_.Prepare(
        "INSERT INTO diamond_history (user_id, type_name, type_id, add_num, rest_num, debug, app_ver, "
        "inserted) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    insert.Bind(1, r.userId).Bind(2, r.typeName).Bind(3, std::int64_t{r.typeId}).Bind(4, r.addNum);
    insert.Bind(5, r.restNum).Bind(6, std::int64_t{r.debug}).Bind(7, r.appVer).Bind(8, r.inserted);
    insert.Run();
}

// Shares its record type with the diamond history, but the table has no amounts, so addNum and
// restNum are not stored.
void SqliteSession::InsertVideoHistory(const EconomyHistoryRecord& r) {
    SqliteStatement insert = db_.Prepare(
        "INSERT INTO video_history (user_id, type_name, type_id, debug, app_ver, inserted) "
        "VALUES (?, ?, ?, ?, ?, ?)");
    insert.Bind(1, r.userId)
        .Bind(2, r.typeName)
        .Bind(3, std::int64_t{r.typeId})
        .Bind(4, std::int64_t{r.debug});
    insert.Bind(5, r.appVer).Bind(6, r.inserted);
    insert.Run();
}

// Here user_id is plain text without a reference to users, so a report can be kept even when it
// names no known user.
void SqliteSession::InsertErrorReport(const ErrorReportRecord& r) {
    SqliteStatement insert =
        db_.Prepare("INSERT INTO error_reports (spot, user_id, error, inserted) VALUES (?, ?, ?, ?)");
    insert.Bind(1, std::int64_t{r.spot}).Bind(2, r.userId).Bind(3, r.error).Bind(4, r.inserted);
    insert.Run();
}

void SqliteSession::InsertReferrer(const ReferrerRecord& r) {
    SqliteStatement insert = db_.Prepare(
        "INSERT INTO referrers (user_id, referrer, click, begin_time, inserted) VALUES (?, ?, ?, ?, ?)");
    insert.Bind(1, r.userId).Bind(2, r.referrer).Bind(3, r.click).Bind(4, r.begin).Bind(5, r.inserted);
    insert.Run();
}

// Unlike an error report, feedback refers to the users table, so the user must exist.
void SqliteSession::InsertFeedback(const FeedbackRecord& r) {
    SqliteStatement insert = db_.Prepare(
        "INSERT INTO feedback (user_id, type, comment, app_ver, inserted) VALUES (?, ?, ?, ?, ?)");
    insert.Bind(1, r.userId)
        .Bind(2, std::int64_t{r.type})
        .Bind(3, r.comment)
        .Bind(4, r.appVer)
        .Bind(5, r.inserted);
    insert.Run();
}

// An id seen before is skipped without an error and keeps the time of its first arrival.
void SqliteSession::InsertAdvertisingId(const std::string& advertisingId, std::int64_t now) {
    SqliteStatement insert = db_.Prepare(
        "INSERT INTO advertising_ids (advertising_id, inserted) VALUES (?, ?) ON CONFLICT DO NOTHING");
    insert.Bind(1, advertisingId).Bind(2, now);
    insert.Run();
}

// Returns the JSON as stored, in id order and unparsed; SettingsService::List does the parsing and
// drops what is malformed.
std::vector<std::string> SqliteSession::OperatorEntries(const std::string& kind) {
    SqliteStatement select = db_.Prepare("SELECT json FROM operator_entries WHERE kind = ? ORDER BY id");
    select.Bind(1, kind);
    std::vector<std::string> entries;
    while (select.Step()) entries.push_back(select.Text(0));
    return entries;
}

// Replaces the text when the entry exists. Ids count separately per kind, so "ad" 1 and "general"
// 1 are two entries.
void SqliteSession::PutOperatorEntry(const std::string& kind, std::int64_t id, const std::string& json) {
    SqliteStatement upsert = db_.Prepare(
        "INSERT INTO operator_entries (kind, id, json) VALUES (?, ?, ?) "
        "ON CONFLICT (kind, id) DO UPDATE SET json = excluded.json");
    upsert.Bind(1, kind).Bind(2, id).Bind(3, json);
    upsert.Run();
}

// False means there was no such entry; the table is then unchanged.
bool SqliteSession::RemoveOperatorEntry(const std::string& kind, std::int64_t id) {
    SqliteStatement remove = db_.Prepare("DELETE FROM operator_entries WHERE kind = ? AND id = ?");
    remove.Bind(1, kind).Bind(2, id);
    remove.Run();
    return remove.Changes() > 0;
}

// Entries of other kinds stay, so one kind can be emptied and refilled by itself.
void SqliteSession::ClearOperatorEntries(const std::string& kind) {
    db_.Prepare("DELETE FROM operator_entries WHERE kind = ?").Bind(1, kind).Run();
}

}  // namespace bwserver
