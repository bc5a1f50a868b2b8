// The backend over HTTP on loopback, with keep-alive connections each driven by its own thread for a fixed
// time: /Save/Save at 16 and 64 connections and /User/Login at 64, against two ceilings measured in the
// same run: a do-nothing server on the same HTTP library answering the same POST, and a bare SQLite upsert
// of the same row in its own transaction in a loop (WAL, synchronous=NORMAL). Each case reports
// requests a second (`rps`) and the 99th percentile of the request times in milliseconds (`p99_ms`).
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "RawHttp.h"
#include "server/EmbeddedServer.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto RunTime = std::chrono::milliseconds(1500);

const std::string Data = "120_1_2_0_0_5___638400000000000000_3_10_1";
const std::string Star(120, '3');

void RemoveDatabase(const std::string& path) {
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm", ".key"}) std::filesystem::remove(path + suffix, ignored);
}

// A database of this process's own: two runs at once on one machine must not delete each other's files.
std::string FreshPath(const std::string& name) {
    auto path = std::filesystem::temp_directory_path() /
                ("bw_load_" + std::to_string(::getpid()) + "_" + name + ".db");
    RemoveDatabase(path.string());
    return path.string();
}

// Spreads the connections over a few loopback addresses, so no address meets the server's own limit.
std::string FromAddress(int connection) {
    return "127.0.0." + std::to_string(2 + connection % 4);
}

std::string GenerateIdOf(const std::string& reply) {
    const std::string key = "\"generateId\":\"";
    std::size_t at = reply.find(key);
    if (at == std::string::npos) return "";
    at += key.size();
    return reply.substr(at, reply.find('"', at) - at);
}

std::string SaveForm(const std::string& generateId) {
    return "generate_id=" + generateId + "&diamond=120&stage=120&name=Bench&data=" + Data + "&star=" + Star +
           "&unlock_stage=1%2C2%2C3%2C4%2C5";
}

std::string LoginForm(const std::string& generateId) {
    return "generateId=" + generateId + "&appVer=1.0.0&model=Bench";
}

// Makes the body one connection sends again and again (a player of its own where the path needs one).
using FormMaker = std::function<std::string(RawHttp&)>;

struct LoadResult {
    double requestsPerSecond = 0;
    double p99Milliseconds = 0;
    long failures = 0;
};

// Drives `connections` keep-alive connections for RunTime, one thread each, all starting together; a
// connection the server closes after a reply is opened again, within the timed request.
LoadResult Drive(int port, const std::string& path, int connections, const FormMaker& makeForm,
                 int expected = 200) {
    std::atomic<bool> go{false}, stop{false};
    std::atomic<int> ready{0};
    std::atomic<long> failures{0};
    std::vector<std::vector<double>> times(static_cast<std::size_t>(connections));
    std::vector<std::thread> threads;
    for (int c = 0; c < connections; ++c) {
        threads.emplace_back([&, c] {
            auto http = std::make_unique<RawHttp>(port, FromAddress(c));
            std::string request = RawHttp::FormRequest(path, makeForm(*http));
            auto& mine = times[static_cast<std::size_t>(c)];
            mine.reserve(100000);
            ++ready;
            while (!go) std::this_thread::yield();
            while (!stop) {
                Clock::time_point sent = Clock::now();
                if (http->Closing()) http = std::make_unique<RawHttp>(port, FromAddress(c));
                if (!http->Send(request) || http->Receive() != expected) {
                    ++failures;
                    break;
                }
                mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
            }
        });
    }
    while (ready < connections) std::this_thread::yield();
    Clock::time_point start = Clock::now();
    go = true;
    std::this_thread::sleep_for(RunTime);
    stop = true;
    for (auto& thread : threads) thread.join();
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<double> all;
    for (auto& mine : times) all.insert(all.end(), mine.begin(), mine.end());
    LoadResult result;
    result.failures = failures;
    result.requestsPerSecond = static_cast<double>(all.size()) / seconds;
    if (!all.empty()) {
        auto at = all.begin() + static_cast<long>(static_cast<double>(all.size() - 1) * 0.99);
        std::nth_element(all.begin(), at, all.end());
        result.p99Milliseconds = *at;
    }
    return result;
}

void Report(benchmark::State& state, const LoadResult& result) {
    state.SetIterationTime(std::chrono::duration<double>(RunTime).count());
    state.counters["rps"] = result.requestsPerSecond;
    state.counters["p99_ms"] = result.p99Milliseconds;
    state.counters["failures"] = static_cast<double>(result.failures);
    if (result.failures > 0) state.SkipWithError("requests failed");
}

// Our backend as the server executable runs it (64 request threads, request log off).
void DriveOurs(benchmark::State& state, const bwserver::ServerOptions& options, const std::string& path,
               std::string (*form)(const std::string& generateId), int expected) {
    bwserver::EmbeddedServer server(options);
    if (!server.Start()) {
        state.SkipWithError("the server did not start");
        return;
    }
    FormMaker maker = [form](RawHttp& http) {
        std::string reply;
        http.Post("/User/Register", "language=Japanese&appVer=1.0.0&model=Bench", &reply);
        return form(GenerateIdOf(reply));
    };
    for (auto _ : state)
        Report(state, Drive(server.Port(), path, static_cast<int>(state.range(0)), maker, expected));
}

void RunOurs(benchmark::State& state, const std::string& path,
             std::string (*form)(const std::string& generateId), int expected = 200) {
    bwserver::ServerOptions options;
    options.databasePath = FreshPath("ours");
    options.threads = 64;
    options.logRequests = false;
    DriveOurs(state, options, path, form, expected);
    RemoveDatabase(options.databasePath);
}

void BM_SaveSave(benchmark::State& state) {
    RunOurs(state, "/Save/Save", SaveForm);
}

void BM_UserLogin(benchmark::State& state) {
    RunOurs(state, "/User/Login", LoginForm);
}

// Our connection handling and HTTP layer alone: a path no route answers, so no store is touched.
void BM_OursUnknownPath(benchmark::State& state) {
    RunOurs(state, "/Bench/Nothing", SaveForm, 404);
}

// Ceiling: a server on the same HTTP library that answers the same POST with a fixed small body, with
// a thread for every connection it holds.
void BM_NothingServer(benchmark::State& state) {
    httplib::Server server;
    server.new_task_queue = [] { return new httplib::ThreadPool(80); };
    // As many requests on one connection as ours allows.
    server.set_keep_alive_max_count(1000);
    server.set_tcp_nodelay(true);
    server.Post("/Save/Save", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"eof":true,"error":""})", "application/json");
    });
    int port = server.bind_to_any_port("0.0.0.0");
    std::thread listening([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
    FormMaker maker = [](RawHttp&) { return SaveForm("0123456789abcdef0123456789abcdef"); };
    for (auto _ : state) Report(state, Drive(port, "/Save/Save", static_cast<int>(state.range(0)), maker));
    server.stop();
    listening.join();
}

// Ceiling: the same row upserted in its own transaction, one after another, on one connection.
void BM_SqliteUpsertLoop(benchmark::State& state) {
    sqlite3* db = nullptr;
    const std::string database = FreshPath("reference");
    sqlite3_open(database.c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    sqlite3_exec(db,
                 "CREATE TABLE backups (account_id INTEGER PRIMARY KEY, diamond INTEGER, stage INTEGER, "
                 "name TEXT, data TEXT, star TEXT, unlock TEXT, updated INTEGER)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO backups VALUES (1, 120, 120, 'Bench', ?, ?, '1,2,3,4,5', 0) ON CONFLICT "
                       "(account_id) DO UPDATE SET data = excluded.data, star = excluded.star",
                       -1, &upsert, nullptr);
    long count = 0;
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_bind_text(upsert, 1, Data.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(upsert, 2, Star.c_str(), -1, SQLITE_STATIC);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        ++count;
    }
    state.counters["rps"] = benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsRate);
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    RemoveDatabase(database);
}

void LoadSettings(benchmark::internal::Benchmark* benchmark) {
    benchmark->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
}

}  // namespace

// Argument: the number of connections.
BENCHMARK(BM_SqliteUpsertLoop)->MinTime(1.0);
BENCHMARK(BM_NothingServer)->Arg(16)->Arg(64)->Apply(LoadSettings);
BENCHMARK(BM_SaveSave)->Arg(16)->Arg(64)->Apply(LoadSettings);
BENCHMARK(BM_UserLogin)->Arg(64)->Apply(LoadSettings);
BENCHMARK(BM_OursUnknownPath)->Arg(16)->Arg(64)->Apply(LoadSettings);
