/*
 * Keeps preferences in one SQLite table and recovers when the file cannot be used. Open runs
 * OpenDatabase; if the result is Broken, it closes the handle, renames the file, opens a fresh
 * store and has Salvage refill it from the old one. After that the getters and setters work
 * through four prepared statements, each reset, bound, stepped and reset again. Those statements
 * are shared without a lock, so a store must be used by one thread at a time. Successful writes
 * set dirty_, and Flush clears it once the journal has been checkpointed.
 */
#include "engine/data/SqlitePrefs.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/data/DateTime.h"
#include "engine/data/MemoryPrefs.h"
#include "engine/data/PrefsSalvage.h"

namespace eng {

namespace {

// How long SQLite keeps retrying a lock held elsewhere before it reports busy, which Check turns
// into Unavailable.
constexpr int kBusyTimeoutMs = 2000;

std::string FileStamp() {
    const DateTime now = DateTime::Now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(),
                  now.Hour(), now.Minute(), now.Second());
    return stamp;
}

// "<name>.corrupt-<stamp>" beside the file, with "-2", "-3"... when that name is taken.
std::filesystem::path AsideName(const std::filesystem::path& path) {
    const std::string base = path.filename().string() + ".corrupt-" + FileStamp();
    std::filesystem::path candidate = path.parent_path() / base;
    std::error_code error;
    // symlink_status does not follow links, so even a dangling link counts as a taken name and is
    // not replaced by the rename.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(candidate, error)); ++n) {
        candidate = path.parent_path() / (base + "-" + std::to_string(n));
    }
    return candidate;
}

bool IsBusy(int resultCode) {
    // Extended result codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517,
    // and 517 & 0xff is 5, SQLITE_BUSY.
    const int primary = resultCode & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

void BindKey(sqlite3_stmt* statement, std::string_view key) {
    // The length is passed because a string_view need not end in NUL, and SQLITE_TRANSIENT makes
    // SQLite copy the bytes, so the view only has to last for this call.
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// Resets a statement when leaving the scope, so no read stays open across calls (an open read would keep
// the checkpoint of Flush() from finishing).
struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit() { sqlite3_reset(statement); }
};

}  // namespace

void SqlitePrefs::StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqlitePrefs::SqlitePrefs(std::filesystem::path path) : path_(std::move(path)) {}

SqlitePrefs::~SqlitePrefs() {
    // Has to come before Close, since the checkpoint needs the open connection. A failure here can
    // only be logged.
    if (db_ != nullptr && dirty_) Flush();
    Close();
}

std::unique_ptr<SqlitePrefs> SqlitePrefs::Open(const std::filesystem::path& path) {
    std::error_code error;
    // The error is not examined: if the folder cannot be made, opening the database fails and
    // reports it.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    std::unique_ptr<SqlitePrefs> prefs(new SqlitePrefs(path));
    OpenResult result = prefs->OpenDatabase();
    // Only Broken leads to a move. Unavailable means another process holds a lock, so that file
    // stays where it is and the caller gets nullptr.
    if (result == OpenResult::Broken) {
        // The connection must let go of the file before it is renamed. Close also clears db_,
        // ready for the second and last attempt.
        prefs->Close();
        if (!prefs->MoveAside()) return nullptr;
        result = prefs->OpenDatabase();
    }
    if (result != OpenResult::Ok) {
        prefs->Close();
        Log::Error("Prefs: cannot open a preference store at " + path.string());
        return nullptr;
    }
    // Waits for the second open to succeed, because the rows are copied into the table that it
    // creates.
    if (prefs->movedAside_) prefs->Salvage();
    return prefs;
}

std::shared_ptr<Prefs> SqlitePrefs::OpenOrMemory(const std::filesystem::path& path) {
    if (auto prefs = Open(path)) return prefs;
    Log::Error("Prefs: keeping preferences in memory only for this run; nothing will be saved");
    return std::make_shared<MemoryPrefs>();
}

SqlitePrefs::OpenResult SqlitePrefs::OpenDatabase() {
    std::error_code error;
    const auto status = std::filesystem::status(path_, error);
    // A path with nothing there passes, as SQLite will create the file; a link to a regular file
    // passes too, since status follows links.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        Log::Error("Prefs: " + path_.string() + " is not a file");
        return OpenResult::Broken;
    }
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    // Even a failed open may set db_, so callers run Close after any result other than Ok.
    OpenResult result = Check(sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr), "open");
    if (result != OpenResult::Ok) return result;
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // SQLite may open a write-protected file read-only although writing was asked for, so success
    // above does not prove that writes will work.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        Log::Error("Prefs: " + path_.string() + " cannot be written");
        return OpenResult::Broken;
    }
    // The check comes before anything that writes, so a broken file is moved aside exactly as it was found.
    result = CheckIntegrity();
    if (result != OpenResult::Ok) return result;
    // With WAL and NORMAL a commit goes to the journal without a sync of its own; the sync comes
    // with a checkpoint, which is what Flush asks for.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL"}) {
        result = Check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), sql);
        if (result != OpenResult::Ok) return result;
    }
    // The value column has no declared type, so SQLite stores each value in the type it was bound
    // with. The salvage check of kind against type relies on that.
    result = Check(sqlite3_exec(db_,
                                "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
                                "kind INTEGER NOT NULL, value)",
                                nullptr, nullptr, nullptr),
                   "create table");
    if (result != OpenResult::Ok) return result;
    select_ = Prepare("SELECT kind, value FROM prefs WHERE key = ?1");
    // Replaces the whole row, so setting an existing key to another type changes its kind along
    // with its value.
    upsert_ = Prepare("INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)");
    delete_ = Prepare("DELETE FROM prefs WHERE key = ?1");
    deleteAll_ = Prepare("DELETE FROM prefs");
    // An existing prefs table with other columns survives the CREATE above and is caught here,
    // when a statement fails to prepare.
    if (!select_ || !upsert_ || !delete_ || !deleteAll_) return OpenResult::Broken;
    return OpenResult::Ok;
}

// Sorts SQLite results into the three outcomes Open acts on: OK is Ok, busy or locked is
// Unavailable, everything else is Broken. It reads the connection's latest error text, so call it
// straight after the step it judges.
SqlitePrefs::OpenResult SqlitePrefs::Check(int resultCode, const char* step) {
    if (resultCode == SQLITE_OK) return OpenResult::Ok;
    // When SQLite cannot even allocate a connection the handle is null, and the text has to come
    // from the code alone.
    const std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(resultCode);
    if (IsBusy(resultCode)) {
        Log::Error("Prefs: " + path_.string() + " is in use by another process (" + step + ": " + message +
                   ")");
        return OpenResult::Unavailable;
    }
    Log::Error("Prefs: " + path_.string() + " is unreadable or corrupt (" + step + ": " + message + ")");
    return OpenResult::Broken;
}

// Opening does not read the database content, so a file that is not a database is typically
// discovered here. The check answers with a single "ok" row or with rows describing problems, of
// which the first is logged.
SqlitePrefs::OpenResult SqlitePrefs::CheckIntegrity() {
    sqlite3_stmt* raw = nullptr;
    OpenResult result =
        Check(sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &raw, nullptr), "integrity check");
    // Takes ownership before the early return, so the statement is finalised on every path.
    Statement check(raw);
    if (result != OpenResult::Ok) return result;
    const int step = sqlite3_step(check.get());
    // A check that ends without a row counts as corrupt, while a lock met at this step still comes
    // out as Unavailable.
    if (step != SQLITE_ROW) return Check(step == SQLITE_DONE ? SQLITE_CORRUPT : step, "integrity check");
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    const std::string verdict = text != nullptr ? text : "";
    if (verdict == "ok") return OpenResult::Ok;
    Log::Error("Prefs: " + path_.string() + " is corrupt (" + verdict + ")");
    return OpenResult::Broken;
}

SqlitePrefs::Statement SqlitePrefs::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) {
        Log::Error("Prefs: " + path_.string() + ": cannot prepare \"" + sql + "\": " + sqlite3_errmsg(db_));
        sqlite3_finalize(statement);
        return nullptr;
    }
    return Statement(statement);
}

// Statements go before the connection, because sqlite3_close_v2 keeps a connection alive while any
// remain. May be called repeatedly, as everything is left null.
void SqlitePrefs::Close() {
    select_.reset();
    upsert_.reset();
    delete_.reset();
    deleteAll_.reset();
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqlitePrefs::MoveAside() {
    std::error_code error;
    // False when nothing is at the path, for instance because its folder could not be created;
    // Open then gives up.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path_, error))) return false;
    const std::filesystem::path aside = AsideName(path_);
    std::filesystem::rename(path_, aside, error);
    if (error) {
        Log::Error("Prefs: cannot move " + path_.string() + " aside to " + aside.string() + ": " +
                   error.message());
        return false;
    }
    // The journal files belong to the broken database; a fresh one must not pick them up.
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::filesystem::path journal = path_.string() + suffix;
        if (!std::filesystem::exists(std::filesystem::symlink_status(journal, error))) continue;
        // The suffix goes after the new name, where SQLite looks for the journal of the renamed
        // file, so salvage can still read what it holds. A failed move is logged and does not stop
        // the recovery.
        std::filesystem::rename(journal, aside.string() + suffix, error);
        if (error) Log::Error("Prefs: cannot move " + journal.string() + " aside: " + error.message());
    }
    // Set only once the database file itself has moved; this is what makes Open call Salvage.
    movedAside_ = aside;
    Log::Error("Prefs: moved the broken store " + path_.string() + " to " + aside.string() +
               " and started a fresh one");
    return true;
}

// Empty means no broken file was met at opening, while 0 means there was one but no value came out
// of it.
std::optional<int> SqlitePrefs::RestoredFromBrokenFile() const {
    if (!movedAside_) return std::nullopt;
    return salvagedRows_;
}

void SqlitePrefs::Salvage() {
    salvagedRows_ = PrefsSalvage::CopyReadableRows(*movedAside_, db_);
    Log::Error("Prefs: restored " + std::to_string(salvagedRows_) + " values from the damaged store " +
               movedAside_->string());
    if (salvagedRows_ == 0) return;
    // The salvage insert bypasses Run, so the flag is set by hand; otherwise Flush would return at
    // once without a checkpoint.
    dirty_ = true;
    Flush();
}

// Leaves the select open on its row, even when the kind differs, so each caller must reset it
// after reading column 1. A key stored by SetInt is not found by GetFloat, which then returns its
// default.
bool SqlitePrefs::FindValue(std::string_view key, Kind kind) {
    sqlite3_stmt* statement = select_.get();
    sqlite3_reset(statement);
    BindKey(statement, key);
    const int step = sqlite3_step(statement);
    if (step == SQLITE_ROW) return sqlite3_column_int(statement, 0) == static_cast<int>(kind);
    if (step != SQLITE_DONE) LogFailure("read");
    return false;
}

int32_t SqlitePrefs::GetInt(std::string_view key, int32_t defaultValue) {
    const bool found = FindValue(key, Kind::Int);
    // Created before the test of found, so the statement is also reset when the default is
    // returned.
    ResetOnExit reset{select_.get()};
    if (!found) return defaultValue;
    return static_cast<int32_t>(sqlite3_column_int64(select_.get(), 1));
}

float SqlitePrefs::GetFloat(std::string_view key, float defaultValue) {
    const bool found = FindValue(key, Kind::Float);
    ResetOnExit reset{select_.get()};
    if (!found) return defaultValue;
    // SQLite keeps a NaN as NULL.
    if (sqlite3_column_type(select_.get(), 1) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(sqlite3_column_double(select_.get(), 1));
}

std::string SqlitePrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const bool found = FindValue(key, Kind::String);
    ResetOnExit reset{select_.get()};
    if (!found) return std::string(defaultValue);
    // The pointer belongs to the statement and lasts until the reset; the returned string is
    // copied before reset's destructor runs. Using the byte count keeps embedded NULs, and a null
    // pointer stands for an empty value.
    const auto* text = static_cast<const char*>(sqlite3_column_blob(select_.get(), 1));
    const int size = sqlite3_column_bytes(select_.get(), 1);
    return text != nullptr ? std::string(text, static_cast<size_t>(size)) : std::string();
}

// Ignores the kind, so this can be true for a key where GetInt still returns its default.
bool SqlitePrefs::HasKey(std::string_view key) {
    sqlite3_stmt* statement = select_.get();
    sqlite3_reset(statement);
    BindKey(statement, key);
    ResetOnExit reset{statement};
    const int step = sqlite3_step(statement);
    if (step != SQLITE_ROW && step != SQLITE_DONE) LogFailure("read");
    return step == SQLITE_ROW;
}

void SqlitePrefs::SetInt(std::string_view key, int32_t value) {
    Write(key, Kind::Int, [value](sqlite3_stmt* statement) { sqlite3_bind_int64(statement, 3, value); });
}

void SqlitePrefs::SetFloat(std::string_view key, float value) {
    Write(key, Kind::Float, [value](sqlite3_stmt* statement) { sqlite3_bind_double(statement, 3, value); });
}

void SqlitePrefs::SetString(std::string_view key, std::string_view value) {
    Write(key, Kind::String, [value](sqlite3_stmt* statement) {
        sqlite3_bind_text(statement, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

// Binds key and kind itself and leaves parameter 3 to the callback, so the typed setters differ
// only in how they bind the value. The reset comes first because SQLite rejects bindings on a
// statement still in use.
void SqlitePrefs::Write(std::string_view key, Kind kind,
                        const std::function<void(sqlite3_stmt*)>& bindValue) {
    sqlite3_stmt* statement = upsert_.get();
    sqlite3_reset(statement);
    BindKey(statement, key);
    sqlite3_bind_int(statement, 2, static_cast<int>(kind));
    bindValue(statement);
    Run(statement, "write");
}

void SqlitePrefs::DeleteKey(std::string_view key) {
    sqlite3_stmt* statement = delete_.get();
    sqlite3_reset(statement);
    BindKey(statement, key);
    // Deleting a key that is not there also succeeds and marks the store dirty.
    Run(statement, "delete");
}

void SqlitePrefs::DeleteAll() {
    sqlite3_reset(deleteAll_.get());
    Run(deleteAll_.get(), "delete all");
}

// Outside an explicit transaction, stepping to SQLITE_DONE commits the change. A failure is logged
// only, since the setters return nothing, and dirty_ keeps its earlier value.
void SqlitePrefs::Run(sqlite3_stmt* statement, const char* what) {
    if (sqlite3_step(statement) != SQLITE_DONE) {
        LogFailure(what);
    } else {
        dirty_ = true;
    }
    sqlite3_reset(statement);
}

bool SqlitePrefs::Flush() {
    if (!dirty_) return true;
    int logFrames = 0;
    int checkpointed = 0;
    // FULL waits, within the busy timeout, for writers and older readers, then copies the whole
    // journal into the database file and syncs it.
    const int result =
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, &logFrames, &checkpointed);
    if (result != SQLITE_OK) {
        LogFailure("flush");
        // dirty_ stays set, so the next Flush or the destructor tries again.
        return false;
    }
    dirty_ = false;
    return true;
}

// Reports the connection's most recent error, so it must run before another SQLite call replaces
// it.
void SqlitePrefs::LogFailure(const char* what) {
    Log::Error(std::string("Prefs: ") + what + " failed on " + path_.string() + ": " + sqlite3_errmsg(db_));
}

}  // namespace eng
