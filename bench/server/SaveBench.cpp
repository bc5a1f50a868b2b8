// Cost of storing one backup through the server's form parsing, service and store, against the
// reference of a bare prepared SQLite upsert of the same row with the same settings.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "server/FormFields.h"
#include "server/PasswordHasher.h"
#include "server/PlayerKeys.h"
#include "server/SaveService.h"
#include "server/SqliteStore.h"
#include "server/UserService.h"

namespace {

// Removes the database left by an earlier call, with its WAL side files, so each call of a
// benchmark starts on an empty store. A missing file only makes remove return false, so a first
// run passes too.
std::string FreshPath(const std::string& name) {
    auto path = std::filesystem::temp_directory_path() / ("bw_bench_" + name + ".db");
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
    return path.string();
}

const std::string Data = "120_1_2_0_0_5___638400000000000000_3_10_1";
const std::string Star(120, '3');

// Registers one player and builds the body before the loop, so an iteration pays only for parsing
// the form and saving it.
void BM_ServerSave(benchmark::State& state) {
    bwserver::SqliteStore store(FreshPath("service"));
    bwserver::PasswordHasher hasher(bwserver::PasswordHasher::Cost::Minimum);
    bwserver::PlayerKeys keys(bwserver::PlayerKeys::Secret{});
    bwserver::ServiceContext context{store, hasher, keys, [] { return std::int64_t{1767225600}; }};
    bwserver::UserService users(context);
    bwserver::SaveService saves(context);
    auto user = users.Register(bwserver::FormFields::Parse("language=Japanese&appVer=1.0.0&model=Bench"));
    // The unlock list is percent-encoded: 1%2C2 decodes to 1,2, the form the reference row holds.
    std::string body = "generate_id=" + user["user"]["generateId"].get<std::string>() +
                       "&diamond=120&stage=120&name=Bench&data=" + Data + "&star=" + Star +
                       "&unlock_stage=1%2C2%2C3%2C4%2C5";
    for (auto _ : state) {
        benchmark::DoNotOptimize(saves.Save(bwserver::FormFields::Parse(body)));
    }
}
BENCHMARK(BM_ServerSave);

void BM_ReferenceSqliteUpsert(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open(FreshPath("reference").c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    sqlite3_exec(
        db,
        "CREATE TABLE backups (account_id INTEGER PRIMARY KEY, diamond INTEGER, stage INTEGER, name TEXT, "
        "data TEXT, star TEXT, unlock TEXT, updated INTEGER)",
        nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    // Prepared once, outside the timing. The account id is fixed at 1, so the first step inserts
    // the row and later ones take the conflict branch, rewriting only data and star.
    sqlite3_prepare_v2(db,
                       "INSERT INTO backups VALUES (1, 120, 120, 'Bench', ?, ?, '1,2,3,4,5', 0) ON CONFLICT "
                       "(account_id) DO UPDATE SET data = excluded.data, star = excluded.star",
                       -1, &upsert, nullptr);
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        // SQLITE_STATIC makes SQLite keep the pointer instead of copying, which holds because Data
        // and Star outlive the statement.
        sqlite3_bind_text(upsert, 1, Data.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(upsert, 2, Star.c_str(), -1, SQLITE_STATIC);
        sqlite3_step(upsert);
        // Binding fails on a statement that was stepped and not reset, so the next iteration
        // depends on this.
        sqlite3_reset(upsert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    // sqlite3_close refuses with SQLITE_BUSY while a statement is open, so the statement goes
    // first.
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(BM_ReferenceSqliteUpsert);

}  // namespace
