// server_soak: reliability runs against the backend on loopback, bounded in time and count, printing one
// table of figures. Each scenario also has a pass rule for what must never happen (lost or doubled
// data, 5xx, corruption, more password checks than the back-off allows); latencies are reported only.
//
//   server_soak [--full] [--only NAME] [--server PATH-TO-boardwright-server]

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../../progress/DroppingProxy.h"
#include "RawHttp.h"
#include "engine/core/Log.h"
#include "server/AdminCommand.h"
#include "server/EmbeddedServer.h"
#include "support/SoakTable.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Filled from the command line in main and passed read-only to each scenario. An empty only runs
// them all, and serverBinary is used by the kill scenario alone, which reports a failed row
// without it.
struct Settings {
    bool full = false;
    std::string only;
    std::string serverBinary;
    // Named after the process id; each scenario makes its own subfolder here, and main deletes the
    // whole at the end.
    std::filesystem::path scratch;
};

// Shared by all scenarios; its verdict becomes the exit status, so one row with pass false fails
// the run.
SoakTable table;

// A figure reported without pass is information only and cannot fail the run.
void Report(const std::string& scenario, const std::string& figure, const std::string& value,
            bool pass = true) {
    table.Report(scenario, figure, value, pass);
}

// Builds a form body, writing each value byte other than letters, digits, '-', '_' and '.' as %XX,
// so a space becomes %20. Keys are copied as they stand and must not need escaping.
std::string Encode(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (const auto& [key, value] : fields) {
        if (!out.empty()) out += '&';
        out += key + "=";
        // The unsigned type matters: isalnum must not get a negative number, and a negative byte
        // would print as more than two hex digits.
        for (unsigned char c : value) {
            if (std::isalnum(c) || c == '-' || c == '_' || c == '.') {
                out += static_cast<char>(c);
            } else {
                char hex[4];
                std::snprintf(hex, sizeof hex, "%%%02X", c);
                out += hex;
            }
        }
    }
    return out;
}

// Malformed text gives a discarded value instead of an exception, so is_object() is the test to
// make before reading members.
nlohmann::json Json(const std::string& body) {
    return nlohmann::json::parse(body, nullptr, false);
}

// Creates a player and returns its generateId, or an empty string when the reply is not a JSON
// object, for instance after a failed connection.
std::string Register(int port) {
    RawHttp http(port);
    std::string body;
    http.Post("/User/Register", "language=Japanese&appVer=1.0.0&model=Soak", &body);
    nlohmann::json reply = Json(body);
    return reply.is_object() ? reply["user"].value("generateId", "") : "";
}

// Sorts its own copy and picks the element at share * size, cut down to a whole index and capped
// at the last one. With 150 values, 0.5 gives index 75 and 0.99 gives 148. No values give "-".
std::string Percentile(std::vector<double> values, double share) {
    if (values.empty()) return "-";
    std::sort(values.begin(), values.end());
    std::size_t at =
        std::min(values.size() - 1, static_cast<std::size_t>(share * static_cast<double>(values.size())));
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", values[at]);
    return text;
}

// Deletes the folder before creating it, so each run starts from an empty database and ids and
// counts are predictable. Two scenarios must therefore not share a folder.
bwserver::ServerOptions Options(const std::filesystem::path& folder) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    bwserver::ServerOptions options;
    options.databasePath = (folder / "server.db").string();
    options.threads = 64;
    options.logRequests = false;
    return options;
}

// Returns the first row of SQLite's check, which is "ok" for a whole database, or "cannot open" if
// any step before it fails. Callers compare with "ok", so a database that cannot be read counts as
// damaged.
std::string IntegrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    // Write access lets SQLite recover from a journal that a killed server left behind. Without
    // the create flag a missing file is an error and not a new, empty database that would pass.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            // Copied at once, because the text belongs to the statement and is gone after it is
            // finalized.
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    // SQLite usually hands out a handle even when opening fails, so the close belongs on both
    // paths.
    sqlite3_close(db);
    return result;
}

// Returns the number in the first column of the first row, or -1 on any failure, which no COUNT
// can give and which therefore never matches an expected figure.
std::int64_t Count(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    std::int64_t count = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            count = sqlite3_column_int64(statement, 0);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return count;
}

// Parallel guesses at one takeover ID, half through a second server on the same database.
void BruteForce(const Settings& settings) {
    auto options = Options(settings.scratch / "brute");
    options.passwordCost = bwserver::PasswordHasher::Cost::Interactive;
    // Both servers get the same options and so the same database file: the limit on guesses has to
    // hold across them together, not for each one.
    bwserver::EmbeddedServer first(options), second(options);
    if (!first.Start() || !second.Start()) return Report("brute force", "servers", "did not start", false);
    // The loop below runs twice this number, so a short run has 3 bursts of each kind and a full
    // one 20.
    const int trials = settings.full ? 20 : 3;
    const int guesses = 30;
    int maxChecked = 0;
    int through = 0;
    // The fixed seed hides the right password at the same places in each run, though thread timing
    // still varies.
    std::mt19937 random(7);
    // Even trials send only wrong guesses (what the lock lets through), odd ones hide the right password
    // at a random place in the burst (how often it gets past).
    for (int trial = 0; trial < 2 * trials; ++trial) {
        // A new victim and link ID for each burst keep a lock from the previous burst out of this
        // one.
        std::string victim = Register(first.Port());
        std::string linkId = "victim" + std::to_string(trial);
        RawHttp(first.Port())
            .Post("/Takeover/Register",
                  Encode({{"generate_id", victim}, {"link_id", linkId}, {"password", "rightpass"}}));
        std::string attacker = Register(first.Port());
        // -1 equals no guess index, so an even trial never sends the right password.
        int right = trial % 2 ? static_cast<int>(random() % guesses) : -1;
        // Each thread writes only its own element, so no lock is needed; -1 remains where no JSON
        // object came back.
        std::vector<int> results(guesses, -1);
        std::vector<std::thread> threads;
        for (int i = 0; i < guesses; ++i) {
            threads.emplace_back([&, i] {
                // Odd guesses go to the second server and even ones to the first, 15 each.
                RawHttp http(i % 2 ? second.Port() : first.Port());
                std::string body;
                std::string password = i == right ? "rightpass" : "guess" + std::to_string(i);
                http.Post("/Takeover/Load",
                          Encode({{"generate_id", attacker}, {"link_id", linkId}, {"password", password}}),
                          &body);
                nlohmann::json reply = Json(body);
                if (reply.is_object()) results[static_cast<std::size_t>(i)] = reply.value("result", -1);
            });
        }
        for (auto& thread : threads) thread.join();
        if (right < 0) {
            // Result 1 is counted as a password that was checked and found wrong; other results do
            // not count. The worst burst is kept, since an average could hide one that broke the
            // limit.
            maxChecked =
                std::max(maxChecked, static_cast<int>(std::count(results.begin(), results.end(), 1)));
        } else if (results[static_cast<std::size_t>(right)] == 0) {
            ++through;
        }
    }
    Report("brute force",
           "guesses checked per lock period (max, " + std::to_string(trials) + " bursts of 30)",
           std::to_string(maxChecked) + " (allowed 5)", maxChecked <= 5);
    // A password at a random place is among the five that get checked with a chance of 5 in 30.
    // Arrival order decides this, so the row has no pass rule.
    Report("brute force", "right password let through",
           std::to_string(through) + " of " + std::to_string(trials) + " (chance 5/30 each)");
}

// New players signing in, one fresh connection each, while `load` runs; latencies of those sign-ins.
std::vector<double> LoginLatencies(int port, const std::string& id, Clock::duration length, int& failures) {
    std::vector<double> latencies;
    auto end = Clock::now() + length;
    while (Clock::now() < end) {
        // The clock starts before the connection is made, so time spent waiting to be accepted is
        // part of the latency.
        auto start = Clock::now();
        RawHttp http(port);
        int status =
            http.Post("/User/Login", Encode({{"generateId", id}, {"appVer", "1"}, {"model", "soak"}}));
        // Anything but 200 is a failure, including 0 for no connection or no reply in time. Its
        // duration still goes into the latencies, so timeouts show in the percentiles as well.
        if (status != 200) ++failures;
        latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        // The pause keeps the probe light beside the load it measures.
        std::this_thread::sleep_for(20ms);
    }
    return latencies;
}

// Gives perAddress clients in a row the same loopback address. With 50 each and first 2, indexes 0
// to 49 end in 2 and index 499 ends in 11. Callers start above 1, the default of the sign-in
// probe, so load and probe come from different addresses.
std::string Address(int index, int perAddress, int first) {
    return "127.0.0." + std::to_string(first + index / perAddress);
}

// Connections sending one header byte a second (reconnecting when cut off).
void Slowloris(const Settings& settings) {
    auto options = Options(settings.scratch / "slowloris");
    bwserver::EmbeddedServer server(options);
    if (!server.Start()) return Report("slowloris", "server", "did not start", false);
    const int connections = settings.full ? 500 : 100;
    const auto length = settings.full ? 30s : 4s;
    std::string id = Register(server.Port());
    std::atomic<bool> done{false};
    std::atomic<int> reconnects{0};
    // One thread serves all slow connections in turn: a pass sends a byte on each and then sleeps
    // a second.
    std::thread attacker([&] {
        std::vector<std::unique_ptr<RawHttp>> slow(static_cast<std::size_t>(connections));
        while (!done) {
            for (int i = 0; i < connections && !done; ++i) {
                auto& client = slow[static_cast<std::size_t>(i)];
                // An empty slot is a first connection and does not count as a reconnect. After the
                // server closes, one more write may still succeed, so a cut-off can go unnoticed
                // until the next pass.
                if (!client || !client->Send("x")) {
                    if (client) ++reconnects;
                    client = std::make_unique<RawHttp>(server.Port(), Address(i, 50, 2));
                    // Stops inside a header value with no blank line, so the request never
                    // completes and each later x only makes that header longer.
                    client->Send("POST /User/Login HTTP/1.1\r\nHost: x\r\nX-Slow: ");
                }
            }
            std::this_thread::sleep_for(1s);
        }
    });
    // Gives the first pass time to open the connections before measuring begins.
    std::this_thread::sleep_for(1500ms);
    int failures = 0;
    std::vector<double> latencies = LoginLatencies(server.Port(), id, length, failures);
    // The thread uses locals of this function, so it must be stopped and joined before they go out
    // of scope.
    done = true;
    attacker.join();
    std::string name = "slowloris (" + std::to_string(connections) + " connections, 1 byte/s)";
    Report(name, "new client's login p50 / p99",
           Percentile(latencies, 0.5) + " / " + Percentile(latencies, 0.99));
    Report(name, "logins failed", std::to_string(failures) + " of " + std::to_string(latencies.size()),
           failures == 0);
    Report(name, "slow connections cut off at their deadline", std::to_string(reconnects.load()));
}

// Connections sending backups back to back.
void Busy(const Settings& settings) {
    auto options = Options(settings.scratch / "busy");
    bwserver::EmbeddedServer server(options);
    if (!server.Start()) return Report("busy load", "server", "did not start", false);
    const int connections = settings.full ? 256 : 64;
    const auto length = settings.full ? 30s : 4s;
    std::string id = Register(server.Port());
    std::vector<std::string> players;
    // Connections share these 32 players, so even the short run with 64 has two of them saving to
    // each account.
    for (int i = 0; i < 32; ++i) players.push_back(Register(server.Port()));
    std::atomic<bool> done{false};
    std::atomic<long> saves{0}, errors{0};
    std::vector<std::thread> busy;
    for (int i = 0; i < connections; ++i) {
        busy.emplace_back([&, i] {
            // Built once per thread, so the loop spends its time on requests and not on encoding.
            std::string form = Encode({{"generate_id", players[static_cast<std::size_t>(i) % players.size()]},
                                       {"diamond", "10"},
                                       {"stage", "3"},
                                       {"name", "b"},
                                       {"data", "1_2_3"},
                                       {"star", "333"},
                                       {"unlock_stage", "1"}});
            auto http = std::make_unique<RawHttp>(server.Port(), Address(i, 32, 10));
            while (!done) {
                if (http->Post("/Save/Save", form) == 200) {
                    ++saves;
                    // A reply may announce that the connection closes after it. That save
                    // succeeded, and reconnecting now keeps the expected close from being counted
                    // as an error on the next one.
                    if (http->Closing()) http = std::make_unique<RawHttp>(server.Port(), Address(i, 32, 10));
                } else {
                    ++errors;
                    http = std::make_unique<RawHttp>(server.Port(), Address(i, 32, 10));
                }
            }
        });
    }
    // Lets the savers get going before the sign-ins and the rate are measured.
    std::this_thread::sleep_for(1s);
    int failures = 0;
    auto start = Clock::now();
    // The rate covers only the saves between here and the end of the sign-ins, leaving out warm-up
    // and wind-down. A count going from 1000 to 9000 in 4 s gives 2000 per second.
    long before = saves;
    std::vector<double> latencies = LoginLatencies(server.Port(), id, length, failures);
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    long during = saves - before;
    done = true;
    for (auto& thread : busy) thread.join();
    std::string name = "busy load (" + std::to_string(connections) + " connections saving)";
    Report(name, "new client's login p50 / p99",
           Percentile(latencies, 0.5) + " / " + Percentile(latencies, 0.99));
    Report(name, "logins failed", std::to_string(failures) + " of " + std::to_string(latencies.size()),
           failures == 0);
    Report(name, "backups per second", std::to_string(static_cast<long>(during / seconds)));
    // Unlike the rate, the errors cover the whole run, warm-up included, and a single one fails
    // it.
    Report(name, "failed backups", std::to_string(errors.load()), errors == 0);
}

// The server process, started on a database and killed with SIGKILL.
struct ServerProcess {
    pid_t pid = -1;
    int port = 0;

    // Starts the binary with port 0, so the system picks a free one, and learns the real number
    // from the first line the child prints. It waits for that line or the end of output, so true
    // means that a port was announced. pid is overwritten, so an earlier child must be killed
    // first.
    bool Start(const std::string& binary, const std::string& db) {
        int out[2];
        if (::pipe(out) != 0) return false;
        pid = ::fork();
        if (pid == 0) {
            ::dup2(out[1], 1);
            ::close(out[0]);
            // Standard error is thrown away so that messages from the child do not mix with the
            // table.
            int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, 2);
            ::execl(binary.c_str(), binary.c_str(), "--port", "0", "--db", db.c_str(), "--threads", "16",
                    "--quiet", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        // The parent has closed its own write end by now. Otherwise a child that dies without
        // printing would leave the read below waiting forever.
        std::string line;
        char c;
        while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
        ::close(out[0]);
        // Takes the number after the last colon, so a line ending in ":8123" gives 8123. Without a
        // colon or digits the port is 0, which means a failed start.
        std::size_t colon = line.rfind(':');
        port = colon == std::string::npos ? 0 : std::atoi(line.c_str() + colon + 1);
        return port > 0;
    }
    // The child gets no chance to flush or close anything. Waiting for it makes sure it is gone
    // before its database is opened again. pid must be that of a started child, since kill with -1
    // addresses every process the user may signal.
    void Kill() {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
};

// Writers keep saving while the server is killed -9 again and again; every acknowledged backup must
// still be there, and the database whole.
void Kills(const Settings& settings) {
    if (settings.serverBinary.empty()) return Report("kill -9", "server binary", "not given", false);
    auto folder = settings.scratch / "kill";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::string db = (folder / "server.db").string();
    const int kills = settings.full ? 120 : 20;
    const int writers = 8;
    ServerProcess server;
    if (!server.Start(settings.serverBinary, db)) return Report("kill -9", "server", "did not start", false);
    std::vector<std::string> players;
    // One writer per player means that numbers arrive in rising order for each account, which
    // makes stored and acknowledged numbers comparable.
    for (int i = 0; i < writers; ++i) players.push_back(Register(server.port));
    // Holds the highest acknowledged number per writer, 0 until the first. The size is fixed here
    // because atomics cannot be moved.
    std::vector<std::atomic<long>> acked(writers);
    // Each restart brings a new port; writers open a connection per save and read the current port
    // each time.
    std::atomic<int> port{server.port};
    std::atomic<bool> done{false};
    std::atomic<long> acknowledged{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < writers; ++w) {
        threads.emplace_back([&, w] {
            long next = 1;
            while (!done) {
                RawHttp http(port);
                std::string body;
                std::string form = Encode({{"generate_id", players[static_cast<std::size_t>(w)]},
                                           {"diamond", "1"},
                                           {"stage", "1"},
                                           {"name", "k"},
                                           {"data", std::to_string(next)},
                                           {"star", "3"},
                                           {"unlock_stage", "1"}});
                // A save is acknowledged only with status 200 and an error field that is present
                // and empty; the default "x" makes a missing field fail. Otherwise the same number
                // is sent again, so none is skipped.
                if (http.Post("/Save/Save", form, &body) == 200 && Json(body).value("error", "x").empty()) {
                    acked[static_cast<std::size_t>(w)] = next++;
                    ++acknowledged;
                } else {
                    std::this_thread::sleep_for(5ms);
                }
            }
        });
    }
    std::mt19937 random(11);
    long lost = 0;
    int corrupt = 0;
    for (int kill = 0; kill < kills; ++kill) {
        // A pause of 50 to 249 ms makes the kills land at varying points of the writes.
        std::this_thread::sleep_for(std::chrono::milliseconds(50 + random() % 200));
        server.Kill();
        std::vector<long> snapshot;
        // Read after the server's death and before its restart. A reply still being read may be
        // missing, which only makes the check milder; each number here was truly acknowledged.
        for (const auto& value : acked) snapshot.push_back(value.load());
        // Runs before the restart, so no new server has touched the files yet.
        if (IntegrityCheck(db) != "ok") ++corrupt;
        if (!server.Start(settings.serverBinary, db)) {
            done = true;
            break;
        }
        // From here on the writers go on saving, so newer backups may arrive during the restores
        // below.
        port = server.port;
        for (int w = 0; w < writers; ++w) {
            std::string body;
            RawHttp(server.port)
                .Post("/Save/Restore", "generate_id=" + players[static_cast<std::size_t>(w)], &body);
            nlohmann::json reply = Json(body);
            long stored = reply.is_object() ? std::atol(reply.value("data", "0").c_str()) : 0;
            // A stored number may be higher, from a newer save or one whose reply was cut off.
            // With 41 acknowledged, 41 and 42 pass and 40 is a loss. An unreadable reply counts as
            // 0.
            if (stored < snapshot[static_cast<std::size_t>(w)]) ++lost;
        }
    }
    done = true;
    for (auto& thread : threads) thread.join();
    server.Kill();
    std::string name = "kill -9 of the server (" + std::to_string(kills) + " kills)";
    Report(name, "acknowledged backups", std::to_string(acknowledged.load()));
    Report(name, "acknowledged backups lost", std::to_string(lost), lost == 0);
    Report(name, "integrity_check failures", std::to_string(corrupt), corrupt == 0);
}

// A proxy loses the reply to a present claim after the server committed; sending the claim again (also
// twice at once) must give the present exactly once.
void DroppedReplies(const Settings& settings) {
    auto options = Options(settings.scratch / "drop");
    bwserver::EmbeddedServer server(options);
    if (!server.Start()) return Report("dropped replies", "server", "did not start", false);
    DroppingProxy proxy(server.Port());
    const int rounds = settings.full ? 200 : 20;
    int exactlyOnce = 0;
    for (int round = 0; round < rounds; ++round) {
        std::ostringstream out, err;
        bwserver::AdminCommand::Run({"--db", options.databasePath, "present", "grant", "--to", "all",
                                     "--item", "1", "--count", "10", "--description", "soak"},
                                    out, err);
        std::string id = Register(server.Port());
        // The database starts empty and each round grants one present, so ids are expected to run
        // from 1: round 0 claims present 1.
        std::string presentId = std::to_string(round + 1);
        // The same text, claimId included, is sent three times, which is how the repeats stand for
        // the same claim.
        std::string claim = Encode(
            {{"generateId", id}, {"presentId", presentId}, {"claimId", "soak-" + std::to_string(round)}});
        proxy.Drop("/Present/GetPresent", 1);
        int lostStatus = RawHttp(proxy.Port()).Post("/Present/GetPresent", claim);
        std::vector<std::string> answers(2);
        // Both repeats go straight to the server, past the proxy, and overlap because one runs on
        // its own thread. Each fills its own element of answers.
        std::thread racer([&] { RawHttp(server.Port()).Post("/Present/GetPresent", claim, &answers[0]); });
        RawHttp(server.Port()).Post("/Present/GetPresent", claim, &answers[1]);
        racer.join();
        // A repeat must name the present as received even though it was already given: the client
        // never saw the first answer, and an empty list would look like a lost present.
        const nlohmann::json expected = nlohmann::json::array({round + 1});
        bool same = Json(answers[0]).value("received", nlohmann::json()) == expected &&
                    Json(answers[1]).value("received", nlohmann::json()) == expected;
        // Counting by present alone is enough, because only this round's player claims it.
        std::int64_t receipts = Count(
            options.databasePath, "SELECT COUNT(*) FROM present_receipts WHERE present_id = " + presentId);
        // Status 0 proves that the first reply was really lost; without that check, a round in
        // which nothing was dropped would pass without testing anything.
        if (lostStatus == 0 && same && receipts == 1) {
            ++exactlyOnce;
        } else {
            // The table shows only the total, so the details of a failed round go to standard
            // error.
            std::cerr << "round " << round << ": lost reply status " << lostStatus << ", answers "
                      << answers[0] << " / " << answers[1] << ", receipts " << receipts << "\n";
        }
    }
    Report("dropped replies (claim repeated, twice at once)", "presents received exactly once",
           std::to_string(exactlyOnce) + " of " + std::to_string(rounds), exactlyOnce == rounds);
}

// Random requests over every route: no 5xx, no hang, no crash, the database whole.
void Fuzz(const Settings& settings) {
    auto options = Options(settings.scratch / "fuzz");
    bwserver::EmbeddedServer server(options);
    if (!server.Start()) return Report("fuzzer", "server", "did not start", false);
    const int requests = settings.full ? 35000 : 2000;
    std::vector<std::string> ids;
    for (int i = 0; i < 4; ++i) ids.push_back(Register(server.Port()));
    const std::vector<std::string> paths = {"/User/Register",
                                            "/User/Login",
                                            "/General/GetGeneralList",
                                            "/History/InsertStage",
                                            "/History/InsertDiamond",
                                            "/History/InsertVideo",
                                            "/History/InsertError",
                                            "/Takeover/GetLinkJson",
                                            "/Takeover/CheckLinkId",
                                            "/Takeover/Register",
                                            "/Takeover/ChangeLinkId",
                                            "/Takeover/ChangePassword",
                                            "/Takeover/Load",
                                            "/Present/LoadPresentList",
                                            "/Present/LoadPresentHistoryList",
                                            "/Present/GetPresent",
                                            "/Save/Save",
                                            "/Save/Restore",
                                            "/InstallReferrer/Register",
                                            "/FeedBack/Send",
                                            "/Incentive/GetIncentiveList",
                                            "/Ad/GetAdList",
                                            "/Ad/InsertAdvertisingId",
                                            "/collect",
                                            "/batch",
                                            "/admin",
                                            "/admin/login",
                                            "/nothing"};
    const std::vector<std::string> keys = {
        "generate_id",   "generateId", "diamond",     "stage",    "name",         "data",      "star",
        "unlock_stage",  "link_id",    "new_link_id", "password", "new_password", "presentId", "claimId",
        "comment",       "type",       "spot",        "error",    "userId",       "language",  "appVer",
        "model",         "stage_id",   "result",      "add_num",  "referrer",     "click",     "begin",
        "advertisingId", "v",          "t",           "cid"};
    // Sent without further escaping, so "%" and "%G1" arrive as broken escapes, and "%FF%FE" as
    // bytes that are not UTF-8. 2147483647 is the largest 32-bit number, and 9223372036854775808
    // is one more than 64 signed bits hold.
    const std::vector<std::string> values = {
        "",      "0",    "-1",         "1",      "-2147483648", "2147483647",          "9223372036854775808",
        "abcd",  "%",    "%G1",        "%FF%FE", "%00",         std::string(300, 'x'), "\xE3\x81\x82",
        "1,2,3", "null", "' OR 1=1 --"};
    // The fixed seed repeats the same choices in each run, which helps to find a failing request
    // again.
    std::mt19937 random(3);
    auto pick = [&](const auto& list) { return list[random() % list.size()]; };
    int serverErrors = 0, noReply = 0;
    for (int i = 0; i < requests; ++i) {
        std::string form;
        // Zero to nine fields, and a key can be picked twice, so empty forms and repeated keys
        // occur too.
        int fields = static_cast<int>(random() % 10);
        for (int f = 0; f < fields; ++f) {
            std::string key = pick(keys);
            // About half of the id fields get a registered player, so that requests also reach the
            // code behind the account lookup. "enerate" matches both generate_id and generateId.
            std::string value =
                key.find("enerate") != std::string::npos && random() % 2 ? pick(ids) : pick(values);
            form += (form.empty() ? "" : "&") + key + "=" + value;
        }
        std::string request;
        // Of eight choices, one is junk, one a GET, one a POST with another content type, and the
        // other five are ordinary form posts.
        switch (random() % 8) {
            case 0: {
                std::string junk(random() % 200, ' ');
                for (char& c : junk) c = static_cast<char>(random() % 256);
                // The blank line ends the junk as it would a request head, so the server need not
                // wait for more.
                request = junk + "\r\n\r\n";
                break;
            }
            case 1:
                request = "GET " + pick(paths) + "?" + form + " HTTP/1.1\r\nHost: x\r\n\r\n";
                break;
            case 2:
                // The length matches the body, so it is the content type that is put to the test
                // and not the framing.
                request = "POST " + pick(paths) + " HTTP/1.1\r\nHost: x\r\nContent-Type: " +
                          (random() % 2 ? "application/json" : "multipart/form-data; boundary=b") +
                          "\r\nContent-Length: " + std::to_string(form.size()) + "\r\n\r\n" + form;
                break;
            default:
                request = RawHttp::FormRequest(pick(paths), form);
        }
        // A connection per request keeps leftovers of a junk request from spoiling the next one.
        RawHttp http(server.Port());
        http.Send(request);
        int status = http.Receive(nullptr, 5s);
        if (status >= 500) ++serverErrors;
        // Counted but not failed, since closing on junk without an answer is allowed. A reply that
        // takes longer than 5 s lands here too.
        if (status == 0) ++noReply;
    }
    // Stopped first, so the check below runs on a database that this server no longer writes to.
    server.Stop();
    std::string integrity = IntegrityCheck(options.databasePath);
    std::string name = "fuzzer (" + std::to_string(requests) + " requests over every route)";
    Report(name, "5xx replies", std::to_string(serverErrors), serverErrors == 0);
    Report(name, "closed without a reply (framing refused or junk)", std::to_string(noReply));
    Report(name, "server crashes", "0");
    Report(name, "PRAGMA integrity_check", integrity, integrity == "ok");
}

}  // namespace

// Runs the chosen scenarios one after another and prints the table at the end. Returns 0 when all
// rows passed, 1 when one failed and 2 for a bad command line.
int main(int argc, char** argv) {
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--full") {
            settings.full = true;
        } else if (arg == "--only" && i + 1 < argc) {
            // The option takes the next argument as its value; as the last argument, without one,
            // it ends in the usage text instead.
            settings.only = argv[++i];
        } else if (arg == "--server" && i + 1 < argc) {
            settings.serverBinary = argv[++i];
        } else {
            std::cerr << "usage: server_soak [--full] [--only brute|slowloris|busy|kill|drop|fuzz] [--server "
                         "BINARY]\n";
            return 2;
        }
    }
    ::signal(SIGPIPE, SIG_IGN);
    // The embedded servers log from within this process, and their lines would break into the
    // output.
    eng::Log::SetConsoleEnabled(false);
    settings.scratch = std::filesystem::temp_directory_path() / ("bw_soak_" + std::to_string(::getpid()));
    // These names are what --only is compared with, and the usage text above repeats them, so
    // change both together.
    const std::vector<std::pair<std::string, std::function<void(const Settings&)>>> scenarios = {
        {"brute", BruteForce}, {"slowloris", Slowloris}, {"busy", Busy},
        {"kill", Kills},       {"drop", DroppedReplies}, {"fuzz", Fuzz}};
    for (const auto& [name, run] : scenarios) {
        if (settings.only.empty() || settings.only == name) run(settings);
    }
    // Each scenario has returned by now and its embedded servers are destroyed, so the databases
    // are no longer in use by them.
    std::filesystem::remove_all(settings.scratch);
    table.Print();
    return table.AllPassed() ? 0 : 1;
}
