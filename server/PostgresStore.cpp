/*
 * Runs units of work in serialisable transactions over a limited pool of connections. Transact
 * borrows a connection, lets RunOnce try the work until it commits or fails for good, and gives
 * the connection back on every path. The mutex guards the idle list and the count of open
 * connections, and a waiter wakes when either changes.
 */
#include "server/PostgresStore.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>
#include <thread>

#include "server/PostgresConnection.h"
#include "server/PostgresSchema.h"
#include "server/PostgresSession.h"
#include "server/StoreUnavailable.h"

namespace bwserver {
namespace {

// Conflicts between transactions clear within a few runs; more means something else is wrong.
constexpr int MaxRuns = 10;

// The process's time zone as PostgreSQL names it: TZ, the zone /etc/localtime links to, or the
// current offset from UTC.
std::string LocalZone() {
    // POSIX allows a leading colon, which is dropped: ":Europe/Berlin" becomes "Europe/Berlin".
    if (const char* tz = std::getenv("TZ"); tz && *tz) return *tz == ':' ? tz + 1 : tz;
    std::error_code error;
    std::string target = std::filesystem::read_symlink("/etc/localtime", error).string();
    // Skips the nine characters of "zoneinfo/", so "/usr/share/zoneinfo/Europe/Berlin" gives
    // "Europe/Berlin".
    if (auto at = target.find("zoneinfo/"); !error && at != std::string::npos) return target.substr(at + 9);
    std::tm local{};
    std::time_t now = std::time(nullptr);
    localtime_r(&now, &local);
    // POSIX offsets count west of Greenwich, the other way round from tm_gmtoff.
    long west = -local.tm_gmtoff / 60;
    char text[32];
    // Two hours east of Greenwich, tm_gmtoff is 7200 and west is -120, which prints "LOC-02:00".
    std::snprintf(text, sizeof text, "LOC%c%02ld:%02ld", west < 0 ? '-' : '+', std::labs(west) / 60,
                  std::labs(west) % 60);
    return text;
}

// The range grows with the run: 1 to 5 ms after the first, 1 to 15 ms after the third.
int PauseMilliseconds(int run) {
    thread_local std::minstd_rand random{std::random_device{}()};
    return 1 + static_cast<int>(random() % static_cast<unsigned>(5 * run));
}

}  // namespace

PostgresStore::PostgresStore(Options options) : options_(std::move(options)) {
    // With a limit of 0, Acquire could never lend a connection.
    if (options_.connections == 0) options_.connections = 1;
    auto connection = Connect();
    ++open_;
    PostgresSchema::Migrate(*connection);
    Release(std::move(connection));
}

PostgresStore::~PostgresStore() = default;

std::unique_ptr<PostgresConnection> PostgresStore::Connect() {
    auto connection = std::make_unique<PostgresConnection>(options_.conninfo);
    // Days on the dashboard are the server's local days, as with the SQLite store.
    connection->Run("SELECT set_config('TimeZone', $1, false)", PostgresParams().Add(LocalZone()));
    return connection;
}

std::unique_ptr<PostgresConnection> PostgresStore::Acquire() {
    std::unique_lock lock(mutex_);
    bool free = released_.wait_for(lock, options_.wait,
                                   [&] { return !idle_.empty() || open_ < options_.connections; });
    if (!free) throw StoreUnavailable("every database connection is busy");
    if (!idle_.empty()) {
        auto connection = std::move(idle_.back());
        idle_.pop_back();
        return connection;
    }
    // The slot is taken before unlocking, so others cannot exceed the limit during the slow
    // connect, which runs without the lock.
    ++open_;
    lock.unlock();
    try {
        return Connect();
    } catch (...) {
        Forget();
        throw;
    }
}

void PostgresStore::Release(std::unique_ptr<PostgresConnection> connection) {
    if (!connection->IsHealthy()) {
        // Closed before its slot is freed, so a replacement is not opened beside it.
        connection.reset();
        Forget();
        return;
    }
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(connection));
    released_.notify_one();
}

void PostgresStore::Forget() {
    std::lock_guard lock(mutex_);
    --open_;
    released_.notify_one();
}

bool PostgresStore::RunOnce(PostgresConnection& connection, const std::function<void(StoreSession&)>& work) {
    connection.Execute("BEGIN ISOLATION LEVEL SERIALIZABLE");
    try {
        PostgresSession session(connection);
        work(session);
        // Inside the try, since a serialisation conflict may surface only at commit.
        connection.Execute("COMMIT");
        return true;
    } catch (const PostgresError& error) {
        if (connection.IsHealthy()) connection.Execute("ROLLBACK");
        if (error.IsRetryable()) return false;
        throw;
    } catch (...) {
        if (connection.IsHealthy()) connection.Execute("ROLLBACK");
        throw;
    }
}

// The work may run up to ten times, so whatever it changes outside the database must bear
// repeating.
void PostgresStore::Transact(const std::function<void(StoreSession&)>& work) {
    auto connection = Acquire();
    try {
        for (int run = 1;; ++run) {
            if (RunOnce(*connection, work)) break;
            if (run == MaxRuns) throw StoreUnavailable("the database kept reporting conflicts");
            // A short random pause keeps two retrying transactions from meeting again.
            std::this_thread::sleep_for(std::chrono::milliseconds(PauseMilliseconds(run)));
        }
    } catch (...) {
        Release(std::move(connection));
        throw;
    }
    Release(std::move(connection));
}

}  // namespace bwserver
