/*
 * Carries out the storage operations as SQL on the session's connection, with values bound as
 * numbered parameters and rows copied into plain records. The column lists at the top and the Read
 * helpers below them form pairs that agree only by position. Lookups give an empty optional when
 * no row matches, and several writes let the database decide about duplicates through ON CONFLICT.
 * BEGIN and COMMIT are issued by the caller, so row locks taken here last until that transaction
 * ends.
 */
#include "server/PostgresSession.h"

#include "server/PostgresConnection.h"

namespace bwserver {
namespace {

using P = PostgresParams;

// The order is a contract with ReadUser, which reads by index: id is 0 and updated is 10. A column
// inserted in the middle shifts each later index there.
const char* const UserColumns =
    "id, generate_id, public_id, account_id, language, app_ver, model, referrer_type, restore_pending, "
    "inserted, updated";

UserRecord ReadUser(const PostgresResult& rows, int row) {
    UserRecord user;
    user.id = rows.Int(row, 0);
    user.generateId = rows.Text(row, 1);
    user.publicId = rows.Text(row, 2);
    user.accountId = rows.Int(row, 3);
    user.language = rows.Text(row, 4);
    user.appVer = rows.Text(row, 5);
    user.model = rows.Text(row, 6);
    user.referrerType = static_cast<int>(rows.Int(row, 7));
    // Int gives 1 or 0 for a boolean column and the number for an integer one, so this test works
    // for both.
    user.restorePending = rows.Int(row, 8) != 0;
    user.inserted = rows.Int(row, 9);
    user.updated = rows.Int(row, 10);
    return user;
}

// ReadTakeover relies on this order, and FindTakeoverMiss imitates it with a select list of its
// own.
const char* const TakeoverColumns = "account_id, link_id, password_hash, failed_count, locked_until, updated";

// Looks at the first row only, so the queries passed in should match at most one row.
std::optional<TakeoverRecord> ReadTakeover(const PostgresResult& rows) {
    if (rows.Rows() == 0) return std::nullopt;
    TakeoverRecord takeover;
    takeover.accountId = rows.Int(0, 0);
    takeover.linkId = rows.Text(0, 1);
    takeover.passwordHash = rows.Text(0, 2);
    takeover.failedCount = static_cast<int>(rows.Int(0, 3));
    takeover.lockedUntil = rows.Int(0, 4);
    takeover.updated = rows.Int(0, 5);
    return takeover;
}

// The p. prefix means that each query using this list must alias presents as p. The list fills
// indexes 0 to 7; Presents expects one more column, received, at index 8.
const char* const PresentColumns =
    "p.id, p.account_id, p.item_id, p.count, p.title, p.description, p.start, p.end_time";

PresentRecord ReadPresent(const PostgresResult& rows, int row) {
    PresentRecord present;
    present.id = rows.Int(row, 0);
    // NULL marks a present open to every account, as the queries below test it. Int would turn
    // that into account 0, so the optional is kept.
    present.accountId = rows.OptionalInt(row, 1);
    present.itemId = static_cast<int>(rows.Int(row, 2));
    present.count = static_cast<int>(rows.Int(row, 3));
    present.title = rows.Text(row, 4);
    present.description = rows.Text(row, 5);
    present.start = rows.Int(row, 6);
    // NULL stands for a present that does not expire.
    present.end = rows.OptionalInt(row, 7);
    return present;
}

}  // namespace

// RETURNING hands back the generated id in the same statement, so no second query is needed.
std::int64_t PostgresSession::CreateAccount(std::int64_t now) {
    return db_.Run("INSERT INTO accounts (created) VALUES ($1) RETURNING id", P().Add(now)).Int(0, 0);
}

// Stores a new user and fills in user.id, whose incoming value is ignored. On a duplicate it
// returns false and leaves the record untouched.
bool PostgresSession::InsertUser(UserRecord& user) {
    P values;
    values.Add(user.generateId).Add(user.publicId).Add(user.accountId).Add(user.language);
    values.Add(user.appVer).Add(user.model).Add(std::int64_t{user.referrerType});
    values.Add(std::int64_t{user.restorePending}).Add(user.inserted).Add(user.updated);
    // DO NOTHING turns a clash on a unique column into zero returned rows. A plain INSERT would
    // raise an error instead, and PostgreSQL then rejects further statements in the transaction
    // until it is rolled back.
    PostgresResult id = db_.Run(
        "INSERT INTO users (generate_id, public_id, account_id, language, app_ver, model, referrer_type, "
        "restore_pending, inserted, updated) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10) "
        "ON CONFLICT DO NOTHING RETURNING id",
        values);
    if (id.Rows() == 0) return false;
    user.id = id.Int(0, 0);
    return true;
}

// The column name becomes part of the SQL text, because a parameter can stand only for a value. It
// must therefore be a fixed name, as in the two callers below, while the value is bound as $1.
std::optional<UserRecord> PostgresSession::FindUser(const std::string& column, const std::string& value) {
    PostgresResult rows = db_.Run(
        std::string("SELECT ") + UserColumns + " FROM users WHERE " + column + " = $1", P().Add(value));
    if (rows.Rows() == 0) return std::nullopt;
    return ReadUser(rows, 0);
}

std::optional<UserRecord> PostgresSession::FindUserByGenerateId(const std::string& generateId) {
    return FindUser("generate_id", generateId);
}

std::optional<UserRecord> PostgresSession::FindUserByPublicId(const std::string& publicId) {
    return FindUser("public_id", publicId);
}

// Finds the row by id and writes the changeable fields; generate_id, public_id and inserted keep
// their stored values. An id without a row changes nothing and is not reported.
void PostgresSession::UpdateUser(const UserRecord& user) {
    P values;
    values.Add(user.accountId).Add(user.language).Add(user.appVer).Add(user.model);
    values.Add(std::int64_t{user.referrerType}).Add(std::int64_t{user.restorePending});
    values.Add(user.updated).Add(user.id);
    db_.Run(
        "UPDATE users SET account_id = $1, language = $2, app_ver = $3, model = $4, referrer_type = $5, "
        "restore_pending = $6, updated = $7 WHERE id = $8",
        values);
}

// Sorting by id gives a stable order, with an empty vector when the account has no users.
std::vector<UserRecord> PostgresSession::UsersOfAccount(std::int64_t accountId) {
    PostgresResult rows =
        db_.Run(std::string("SELECT ") + UserColumns + " FROM users WHERE account_id = $1 ORDER BY id",
                P().Add(accountId));
    std::vector<UserRecord> users;
    for (int row = 0; row < rows.Rows(); ++row) users.push_back(ReadUser(rows, row));
    return users;
}

std::vector<std::pair<std::int64_t, std::string>> PostgresSession::GenerateIdsWithoutPrefix(
    const std::string& prefix) {
    // Comparing the leading characters takes the prefix literally, whereas LIKE would treat % and
    // _ as wildcards. With prefix "ab", "abc" is skipped, while "xbc" is returned, and so is "a",
    // which is shorter than the prefix.
    PostgresResult rows = db_.Run(
        "SELECT id, generate_id FROM users WHERE left(generate_id, length($1)) <> $1", P().Add(prefix));
    std::vector<std::pair<std::int64_t, std::string>> found;
    for (int row = 0; row < rows.Rows(); ++row) found.emplace_back(rows.Int(row, 0), rows.Text(row, 1));
    return found;
}

bool PostgresSession::AnyGenerateIdWithPrefix(const std::string& prefix) {
    // SELECT EXISTS yields exactly one row, "t" or "f", even for an empty table, so reading cell
    // 0, 0 needs no row check; Int maps it to 1 or 0.
    return db_.Run("SELECT EXISTS (SELECT 1 FROM users WHERE left(generate_id, length($1)) = $1)",
                   P().Add(prefix))
               .Int(0, 0) != 0;
}

// Takes users.id, the first half of the pairs from GenerateIdsWithoutPrefix, not the generated id
// itself.
void PostgresSession::SetGenerateId(std::int64_t userId, const std::string& generateId) {
    db_.Run("UPDATE users SET generate_id = $1 WHERE id = $2", P().Add(generateId).Add(userId));
}

// Reads without a row lock, unlike the takeover lookups. The indexes below follow the select list
// in this query.
std::optional<BackupRecord> PostgresSession::FindBackup(std::int64_t accountId) {
    PostgresResult rows = db_.Run(
        "SELECT account_id, diamond, stage, name, data, star, unlock, updated FROM backups "
        "WHERE account_id = $1",
        P().Add(accountId));
    if (rows.Rows() == 0) return std::nullopt;
    BackupRecord backup;
    backup.accountId = rows.Int(0, 0);
    backup.diamond = rows.Int(0, 1);
    backup.stage = rows.Int(0, 2);
    backup.name = rows.Text(0, 3);
    backup.data = rows.Text(0, 4);
    backup.star = rows.Text(0, 5);
    backup.unlock = rows.Text(0, 6);
    backup.updated = rows.Int(0, 7);
    return backup;
}

// Keeps one backup per account: the first call inserts, and a later one overwrites every field, so
// nothing of the earlier backup is merged or kept.
void PostgresSession::PutBackup(const BackupRecord& backup) {
    P values;
    values.Add(backup.accountId).Add(backup.diamond).Add(backup.stage).Add(backup.name);
    values.Add(backup.data).Add(backup.star).Add(backup.unlock).Add(backup.updated);
    db_.Run(
        "INSERT INTO backups (account_id, diamond, stage, name, data, star, unlock, updated) "
        "VALUES ($1, $2, $3, $4, $5, $6, $7, $8) ON CONFLICT (account_id) DO UPDATE SET "
        "diamond = excluded.diamond, stage = excluded.stage, name = excluded.name, data = excluded.data, "
        "star = excluded.star, unlock = excluded.unlock, updated = excluded.updated",
        values);
}

// The where argument is a bare column name spliced into the SQL, so it has to be a constant chosen
// in this class.
std::optional<TakeoverRecord> PostgresSession::FindTakeover(const std::string& where,
                                                            const std::string& value) {
    // FOR UPDATE: the back-off is read, counted and written by one instance at a time.
    return ReadTakeover(db_.Run(
        std::string("SELECT ") + TakeoverColumns + " FROM takeovers WHERE " + where + " = $1 FOR UPDATE",
        P().Add(value)));
}

// Has its own query because the key is an integer and FindTakeover binds text. The row is locked
// here as well, so both ways of finding a takeover guard its failure count alike.
std::optional<TakeoverRecord> PostgresSession::FindTakeoverByAccount(std::int64_t accountId) {
    return ReadTakeover(
        db_.Run(std::string("SELECT ") + TakeoverColumns + " FROM takeovers WHERE account_id = $1 FOR UPDATE",
                P().Add(accountId)));
}

std::optional<TakeoverRecord> PostgresSession::FindTakeoverByLinkId(const std::string& linkId) {
    return FindTakeover("link_id", linkId);
}

// Inserts or replaces the account's takeover, unless another account already holds the link id. If
// account 7 holds "x", a put of "x" for account 9 returns false and writes nothing, while one for
// account 7 updates its row.
bool PostgresSession::PutTakeover(const TakeoverRecord& takeover) {
    // This lookup also locks the holder's row until the transaction ends, so the holder cannot
    // change between the check and the write.
    auto holder = FindTakeoverByLinkId(takeover.linkId);
    if (holder && holder->accountId != takeover.accountId) return false;
    P values;
    values.Add(takeover.accountId).Add(takeover.linkId).Add(takeover.passwordHash);
    values.Add(std::int64_t{takeover.failedCount}).Add(takeover.lockedUntil).Add(takeover.updated);
    db_.Run(
        "INSERT INTO takeovers (account_id, link_id, password_hash, failed_count, locked_until, updated) "
        "VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (account_id) DO UPDATE SET link_id = excluded.link_id, "
        "password_hash = excluded.password_hash, failed_count = excluded.failed_count, "
        "locked_until = excluded.locked_until, updated = excluded.updated",
        values);
    return true;
}

// Reads the failure count kept for a link id in takeover_misses. The constants stand in for
// account_id and password_hash, which that table's query does not supply, so that the six columns
// line up with ReadTakeover; the record's accountId is therefore 0. FOR UPDATE locks a row only if
// one exists.
std::optional<TakeoverRecord> PostgresSession::FindTakeoverMiss(const std::string& linkId) {
    return ReadTakeover(
        db_.Run("SELECT 0, link_id, '', failed_count, locked_until, updated FROM takeover_misses "
                "WHERE link_id = $1 FOR UPDATE",
                P().Add(linkId)));
}

// Stores the count under the link id alone; the record's accountId and passwordHash are not
// written.
void PostgresSession::PutTakeoverMiss(const TakeoverRecord& miss) {
    db_.Run(
        "INSERT INTO takeover_misses (link_id, failed_count, locked_until, updated) VALUES ($1, $2, $3, $4) "
        "ON CONFLICT (link_id) DO UPDATE SET failed_count = excluded.failed_count, "
        "locked_until = excluded.locked_until, updated = excluded.updated",
        P().Add(miss.linkId).Add(std::int64_t{miss.failedCount}).Add(miss.lockedUntil).Add(miss.updated));
}

// The comparison is strict: a miss whose updated equals before stays.
void PostgresSession::PruneTakeoverMisses(std::int64_t before) {
    db_.Run("DELETE FROM takeover_misses WHERE updated < $1", P().Add(before));
}

// Ignores present.id and returns the one the database assigned.
std::int64_t PostgresSession::InsertPresent(const PresentRecord& present) {
    P values;
    values.Add(present.accountId).Add(std::int64_t{present.itemId}).Add(std::int64_t{present.count});
    values.Add(present.title).Add(present.description).Add(present.start).Add(present.end);
    return db_
        .Run(
            "INSERT INTO presents (account_id, item_id, count, title, description, start, end_time) "
            "VALUES ($1, $2, $3, $4, $5, $6, $7) RETURNING id",
            values)
        .Int(0, 0);
}

// Shared by the two per-account lists. The SQL must refer to both $1, the account, and $2, the
// time, and must select received right after PresentColumns.
std::vector<PresentRecord> PostgresSession::Presents(const std::string& sql, std::int64_t accountId,
                                                     std::int64_t now) {
    PostgresResult rows = db_.Run(sql, P().Add(accountId).Add(now));
    std::vector<PresentRecord> presents;
    for (int row = 0; row < rows.Rows(); ++row) {
        presents.push_back(ReadPresent(rows, row));
        presents.back().received = rows.Int(row, 8);
    }
    return presents;
}

// Lists what the account can still claim, newest id first. Both time limits are inclusive: a
// present with start 100 and end 200 is listed at 100 and at 200 but not at 201. A receipt hides a
// present only from the account that took it, so one open to everybody stays visible to the
// others. The constant 0 fills the received column.
std::vector<PresentRecord> PostgresSession::OpenPresents(std::int64_t accountId, std::int64_t now) {
    return Presents(std::string("SELECT ") + PresentColumns +
                        ", 0 FROM presents p WHERE (p.account_id IS NULL OR p.account_id = $1) "
                        "AND p.start <= $2 AND (p.end_time IS NULL OR p.end_time >= $2) "
                        "AND NOT EXISTS (SELECT 1 FROM present_receipts r WHERE r.present_id = p.id "
                        "AND r.account_id = $1) ORDER BY p.id DESC",
                    accountId, now);
}

// Lists claimed presents, latest claim first, including those whose period has since ended.
// Presents binds two parameters, so $2 has to appear in the SQL, and the cast gives it a type. The
// 0 passed below makes the condition true; another value would empty the list.
std::vector<PresentRecord> PostgresSession::ReceivedPresents(std::int64_t accountId) {
    return Presents(std::string("SELECT ") + PresentColumns +
                        ", r.received FROM presents p JOIN present_receipts r ON r.present_id = p.id "
                        "WHERE r.account_id = $1 AND $2::BIGINT = 0 ORDER BY r.received DESC, p.id DESC",
                    accountId, 0);
}

// Selects no ninth column, so received is not read here and the rows bypass Presents.
std::vector<PresentRecord> PostgresSession::AllPresents() {
    PostgresResult rows = db_.Run(std::string("SELECT ") + PresentColumns + " FROM presents p ORDER BY p.id");
    std::vector<PresentRecord> presents;
    for (int row = 0; row < rows.Rows(); ++row) presents.push_back(ReadPresent(rows, row));
    return presents;
}

// Repeats the account and time conditions of OpenPresents inside the INSERT, so checking and
// claiming are one statement. False covers an unknown present, one meant for another account, one
// outside its period and one already received.
bool PostgresSession::ReceivePresent(std::int64_t presentId, std::int64_t accountId, std::int64_t now) {
    // The receipt's primary key lets only one of two racing claims insert; the other changes nothing.
    return db_.Run(
                  "INSERT INTO present_receipts (present_id, account_id, received) "
                  "SELECT p.id, $2, $3 FROM presents p WHERE p.id = $1 "
                  "AND (p.account_id IS NULL OR p.account_id = $2) "
                  "AND p.start <= $3 AND (p.end_time IS NULL OR p.end_time >= $3) ON CONFLICT DO NOTHING",
                  P().Add(presentId).Add(accountId).Add(now))
               .Changes() > 0;
}

// The user and the claim id form the key together, so two users may use the same claim id without
// seeing each other's claim.
std::optional<PresentClaimRecord> PostgresSession::FindPresentClaim(std::int64_t userId,
                                                                    const std::string& claimId) {
    PostgresResult rows = db_.Run(
        "SELECT user_id, claim_id, requested, received, inserted FROM present_claims "
        "WHERE user_id = $1 AND claim_id = $2",
        P().Add(userId).Add(claimId));
    if (rows.Rows() == 0) return std::nullopt;
    PresentClaimRecord claim;
    claim.userId = rows.Int(0, 0);
    claim.claimId = rows.Text(0, 1);
    claim.requested = rows.Text(0, 2);
    claim.received = rows.Text(0, 3);
    claim.inserted = rows.Int(0, 4);
    return claim;
}

// Has no ON CONFLICT clause, unlike the upserts here, so a repeated claim is not quietly absorbed;
// FindPresentClaim tells beforehand whether one is stored.
void PostgresSession::InsertPresentClaim(const PresentClaimRecord& claim) {
    db_.Run(
        "INSERT INTO present_claims (user_id, claim_id, requested, received, inserted) "
        "VALUES ($1, $2, $3, $4, $5)",
        P().Add(claim.userId)
            .Add(claim.claimId)
            .Add(claim.requested)
            .Add(claim.received)
            .Add(claim.inserted));
}

void PostgresSession::InsertStageHistory(const StageHistoryRecord& r) {
    P values;
    // Binds $1 to $17 in the order of the column list. All are integers, so the compiler would not
    // notice two swapped entries, and they would land in each other's columns.
    for (std::int64_t value :
         {std::int64_t{r.userId}, std::int64_t{r.stageId}, std::int64_t{r.result}, std::int64_t{r.remainTime},
          std::int64_t{r.clearTime}, std::int64_t{r.deleteBlock}, std::int64_t{r.oldStar},
          std::int64_t{r.getStar}, std::int64_t{r.allStar}, std::int64_t{r.useItem[0]},
          std::int64_t{r.useItem[1]}, std::int64_t{r.useItem[2]}, std::int64_t{r.useContinue[0]},
          std::int64_t{r.useContinue[1]}, std::int64_t{r.useContinue[2]}, std::int64_t{r.debug},
          std::int64_t{r.version}}) {
        values.Add(value);
    }
    // These two follow the loop as $18 and $19, which is why app_ver and inserted close the column
    // list.
    values.Add(r.appVer).Add(r.inserted);
    db_.Run(
        "INSERT INTO stage_history (user_id, stage_id, result, remain_time, clear_time, delete_block, "
        "old_star, get_star, all_star, use_item_1, use_item_2, use_item_3, use_continue_1, use_continue_2, "
        "use_continue_3, debug, version, app_ver, inserted) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, "
        "$11, $12, $13, $14, $15, $16, $17, $18, $19)",
        values);
}

// Records the change and the balance left after it as given; neither is checked against the other.
void PostgresSession::InsertDiamondHistory(const EconomyHistoryRecord& r) {
    P values;
    values.Add(r.userId).Add(r.typeName).Add(std::int64_t{r.typeId}).Add(r.addNum);
    values.Add(r.restNum).Add(std::int64_t{r.debug}).Add(r.appVer).Add(r.inserted);
    db_.Run(
        "INSERT INTO diamond_history (user_id, type_name, type_id, add_num, rest_num, debug, app_ver, "
        "inserted) VALUES ($1, $2, $3, $4, $5, $6, $7, $8)",
        values);
}

// Shares its record type with the diamond history but leaves out addNum and restNum, which have no
// column here.
void PostgresSession::InsertVideoHistory(const EconomyHistoryRecord& r) {
    P values;
    values.Add(r.userId).Add(r.typeName).Add(std::int64_t{r.typeId}).Add(std::int64_t{r.debug});
    values.Add(r.appVer).Add(r.inserted);
    db_.Run(
        "INSERT INTO video_history (user_id, type_name, type_id, debug, app_ver, inserted) "
        "VALUES ($1, $2, $3, $4, $5, $6)",
        values);
}

void PostgresSession::InsertErrorReport(const ErrorReportRecord& r) {
    db_.Run("INSERT INTO error_reports (spot, user_id, error, inserted) VALUES ($1, $2, $3, $4)",
            P().Add(std::int64_t{r.spot}).Add(r.userId).Add(r.error).Add(r.inserted));
}

void PostgresSession::InsertReferrer(const ReferrerRecord& r) {
    // The begin field goes to the column begin_time.
    db_.Run(
        "INSERT INTO referrers (user_id, referrer, click, begin_time, inserted) VALUES ($1, $2, $3, $4, $5)",
        P().Add(r.userId).Add(r.referrer).Add(r.click).Add(r.begin).Add(r.inserted));
}

void PostgresSession::InsertFeedback(const FeedbackRecord& r) {
    db_.Run("INSERT INTO feedback (user_id, type, comment, app_ver, inserted) VALUES ($1, $2, $3, $4, $5)",
            P().Add(r.userId).Add(std::int64_t{r.type}).Add(r.comment).Add(r.appVer).Add(r.inserted));
}

// A repeated id is ignored, so the stored row keeps the time it was first inserted.
void PostgresSession::InsertAdvertisingId(const std::string& advertisingId, std::int64_t now) {
    db_.Run("INSERT INTO advertising_ids (advertising_id, inserted) VALUES ($1, $2) ON CONFLICT DO NOTHING",
            P().Add(advertisingId).Add(now));
}

// Returns the JSON text as stored, without parsing it, in id order.
std::vector<std::string> PostgresSession::OperatorEntries(const std::string& kind) {
    PostgresResult rows =
        db_.Run("SELECT json FROM operator_entries WHERE kind = $1 ORDER BY id", P().Add(kind));
    std::vector<std::string> entries;
    for (int row = 0; row < rows.Rows(); ++row) entries.push_back(rows.Text(row, 0));
    return entries;
}

// Kind and id form the key together, so the same id can exist under two kinds. A second put
// replaces the JSON and keeps the entry's place in the list.
void PostgresSession::PutOperatorEntry(const std::string& kind, std::int64_t id, const std::string& json) {
    db_.Run(
        "INSERT INTO operator_entries (kind, id, json) VALUES ($1, $2, $3) "
        "ON CONFLICT (kind, id) DO UPDATE SET json = excluded.json",
        P().Add(kind).Add(id).Add(json));
}

// The count of deleted rows tells a removal from an entry that was not there.
bool PostgresSession::RemoveOperatorEntry(const std::string& kind, std::int64_t id) {
    return db_.Run("DELETE FROM operator_entries WHERE kind = $1 AND id = $2", P().Add(kind).Add(id))
               .Changes() > 0;
}

// Empties one kind and leaves the others alone; a kind without entries is no error.
void PostgresSession::ClearOperatorEntries(const std::string& kind) {
    db_.Run("DELETE FROM operator_entries WHERE kind = $1", P().Add(kind));
}

}  // namespace bwserver
