/*
 * Checks that the SQLite store keeps what was committed, undoes what failed and refuses what it
 * can't open, and that the embedded server reports such refusals by failing to start. The store
 * tests work on a database path in a temporary folder of their own, and several open that path a
 * second time to see what really reached the file. Work goes to the store as callbacks that
 * receive a session, and an exception thrown in a callback comes back to the caller. The last test
 * parses store texts and touches no database.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "server/EmbeddedServer.h"
#include "server/SqliteSchema.h"
#include "server/SqliteStore.h"
#include "server/StoreUri.h"

namespace bwserver {
namespace {

class ServerStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device random;
        // The random suffix keeps test processes that run side by side from using the same folder.
        directory_ = std::filesystem::temp_directory_path() / ("bw_store_test_" + std::to_string(random()));
        std::filesystem::create_directories(directory_);
        path_ = (directory_ / "store.db").string();
    }
    // The error_code overload reports a failed removal through its argument instead of throwing,
    // so cleanup can't turn a passed test into a failed one.
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }
    void SetUserVersion(int version) {
        sqlite3* db = nullptr;
        sqlite3_open(path_.c_str(), &db);
        sqlite3_exec(db, ("PRAGMA user_version = " + std::to_string(version)).c_str(), nullptr, nullptr,
                     nullptr);
        sqlite3_close(db);
    }

    std::filesystem::path directory_;
    std::string path_;
};

// Entry 1 is committed and entry 2 is written before its callback throws. The inner scope closes
// the store, so the second one reads from the file and must find entry 1 alone.
TEST_F(ServerStoreTest, DataSurvivesReopeningAndAFailedTransactionLeavesNothing) {
    {
        SqliteStore store(path_);
        store.Transact([](StoreSession& session) { session.PutOperatorEntry("general", 1, R"({"id":1})"); });
        EXPECT_THROW(store.Transact([](StoreSession& session) {
            session.PutOperatorEntry("general", 2, R"({"id":2})");
            throw std::runtime_error("halfway");
        }),
                     std::runtime_error);
    }
    SqliteStore reopened(path_);
    std::vector<std::string> entries;
    reopened.Transact([&](StoreSession& session) { entries = session.OperatorEntries("general"); });
    EXPECT_EQ(entries, std::vector<std::string>{R"({"id":1})"});
}

// Many callers at once: their transactions share commits, yet each one that fails is rolled back alone
// and its caller, and only its caller, gets its error; every other one is stored.
TEST_F(ServerStoreTest, TransactionsRunningTogetherCommitAndFailEachOnItsOwn) {
    constexpr int Callers = 24;
    constexpr int Each = 40;
    SqliteStore store(path_);
    // Sized before the threads start, so each thread appends only to its own inner vector and no
    // lock is needed.
    std::vector<std::vector<std::string>> errors(Callers);
    std::vector<std::thread> threads;
    for (int c = 0; c < Callers; ++c) {
        // c is captured by value because the loop goes on changing it while the threads run; the
        // other captures outlive the threads, which are joined below.
        threads.emplace_back([&, c] {
            for (int i = 0; i < Each; ++i) {
                // Gives each call its own id: 24 callers with 40 calls make 0 to 959, and caller 1
                // has 40 to 79. Of these 320 are divisible by 3 and fail, which leaves 640 to be
                // stored.
                int id = c * Each + i;
                try {
                    store.Transact([&](StoreSession& session) {
                        session.PutOperatorEntry("general", id, std::to_string(id));
                        // Thrown after the write, so there is something to roll back.
                        if (id % 3 == 0) throw std::runtime_error("refused " + std::to_string(id));
                    });
                } catch (const std::runtime_error& error) {
                    errors[c].push_back(error.what());
                }
            }
        });
    }
    for (auto& thread : threads) thread.join();
    std::set<std::string> expected;
    for (int c = 0; c < Callers; ++c) {
        // A caller waits for each transaction before the next, so its errors come in rising id
        // order; for caller 1 the first is "refused 42".
        std::vector<std::string> mine;
        for (int i = 0; i < Each; ++i) {
            int id = c * Each + i;
            if (id % 3 == 0) {
                mine.push_back("refused " + std::to_string(id));
            } else {
                expected.insert(std::to_string(id));
            }
        }
        EXPECT_EQ(errors[c], mine) << "caller " << c;
    }
    std::vector<std::string> entries;
    SqliteStore reopened(path_);
    reopened.Transact([&](StoreSession& session) { entries = session.OperatorEntries("general"); });
    // The set comparison leaves the order of entries open, and the size comparison then catches an
    // entry stored twice.
    EXPECT_EQ(std::set<std::string>(entries.begin(), entries.end()), expected);
    EXPECT_EQ(entries.size(), expected.size());
}

// A read sees what was committed last and cannot write.
TEST_F(ServerStoreTest, AReadSeesTheLastCommitAndStoresNothing) {
    SqliteStore store(path_);
    store.Transact([](StoreSession& session) { session.PutOperatorEntry("general", 1, "one"); });
    std::vector<std::string> seen;
    store.Read([&](StoreSession& session) { seen = session.OperatorEntries("general"); });
    EXPECT_EQ(seen, std::vector<std::string>{"one"});
    // The refused write surfaces as an exception, and the later transaction confirms that entry 2
    // was not stored after all.
    EXPECT_THROW(store.Read([](StoreSession& session) { session.PutOperatorEntry("general", 2, "two"); }),
                 std::runtime_error);
    store.Transact([&](StoreSession& session) { seen = session.OperatorEntries("general"); });
    EXPECT_EQ(seen, std::vector<std::string>{"one"});
}

TEST_F(ServerStoreTest, RefusesADatabaseFromANewerServer) {
    { SqliteStore store(path_); }
    // The store opened above created a valid file, so the version, one above the current one, is
    // the reason for the refusal. The store's constructor throws, whereas the server returns false
    // from Start and leaves its port at 0.
    SetUserVersion(SqliteSchema::CurrentVersion() + 1);
    EXPECT_THROW(SqliteStore store(path_), std::runtime_error);
    ServerOptions options;
    options.databasePath = path_;
    EmbeddedServer server(options);
    EXPECT_FALSE(server.Start());
    EXPECT_EQ(server.Port(), 0);
}

// Both servers share one database file but must get different ports. The second Stop on the same
// server has to be harmless, and stopping one must leave the other running.
TEST_F(ServerStoreTest, EmbeddedServerBindsAnEphemeralLoopbackPortAndStops) {
    ServerOptions options;
    options.databasePath = path_;
    options.logRequests = false;
    EmbeddedServer first(options);
    EmbeddedServer second(options);
    ASSERT_TRUE(first.Start());
    ASSERT_TRUE(second.Start());
    EXPECT_GT(first.Port(), 0);
    EXPECT_NE(first.Port(), second.Port());
    EXPECT_EQ(first.BaseUrl(), "http://127.0.0.1:" + std::to_string(first.Port()));
    first.Stop();
    first.Stop();
    EXPECT_FALSE(first.IsRunning());
    EXPECT_TRUE(second.IsRunning());
}

TEST_F(ServerStoreTest, UnopenablePathFailsToStart) {
    ServerOptions options;
    // SQLite can create a missing file but not the missing folders above it, so opening fails.
    options.databasePath = (directory_ / "missing" / "dir" / "x.db").string();
    EmbeddedServer server(options);
    EXPECT_FALSE(server.Start());
}

TEST(StoreUriTest, StoreTextsNameTheStoreAndItsLocation) {
    struct Case {
        const char* text;
        StoreUri::Kind kind;
        const char* location;
    };
    const Case cases[] = {
        {"sqlite:data/server.db", StoreUri::Kind::Sqlite, "data/server.db"},
        {"server.db", StoreUri::Kind::Sqlite, "server.db"},
        {"postgres:host=db1 dbname=bw", StoreUri::Kind::Postgres, "host=db1 dbname=bw"},
        {"postgres:postgresql://db1/bw", StoreUri::Kind::Postgres, "postgresql://db1/bw"},
        {"postgresql://db1/bw", StoreUri::Kind::Postgres, "postgresql://db1/bw"},
    };
    for (const Case& c : cases) {
        StoreUri uri = StoreUri::Parse(c.text);
        EXPECT_EQ(uri.GetKind(), c.kind) << c.text;
        EXPECT_EQ(uri.Location(), c.location) << c.text;
    }
    EXPECT_THROW(StoreUri::Parse("postgres:"), std::invalid_argument);
}

}  // namespace
}  // namespace bwserver
