/*
 * Sends stage, diamond, video and error reports through the client and compares the rows they
 * leave in the server's database, including the cases where the player is refused or the server is
 * gone. SetUp starts the server and registers a player before each test, because stage, diamond
 * and video reports are stored for a known player. Report turns the two asynchronous callbacks
 * into one bool, and Rows reads the tables through a separate read-only connection. Row
 * comparisons are made on text, so numbers appear as strings in the expected values.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/data/MemoryPrefs.h"
#include "engine/data/Prefs.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/PlatformServices.h"
#include "online/History.h"
#include "online/HistoryManager.h"
#include "online/Url.h"
#include "online/User.h"
#include "server/EmbeddedServer.h"
#include "support/TestServices.h"

namespace {

using namespace std::chrono_literals;

// The history reports against the real backend on 127.0.0.1 with a fresh database and a registered
// player; what arrived is read back from the server's tables.
class HistoryManagerTest : public ::testing::Test {
  protected:
    TestServices services;

    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("bw_history_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        eng::Prefs::SetCurrent(std::make_shared<eng::MemoryPrefs>());
        // This version is what the app_ver column must hold in the expected rows below.
        services.FixDevice({.appVersion = "1.4.2"});
        bwserver::ServerOptions options;
        options.databasePath = DatabasePath();
        options.logRequests = false;
        server = std::make_unique<bwserver::EmbeddedServer>(options);
        ASSERT_TRUE(server->Start());
        Orrin::Url::SetInstance(Orrin::Url{});
        Orrin::Url::SetFallbackBase(server->BaseUrl());
        bool registered = false;
        Orrin::User().Register([&](const Orrin::UserJson&) { registered = true; }, nullptr);
        // The reports need the id that the registration stores, so no test body may start before
        // the callback has run.
        RunUntil([&] { return registered; });
        ASSERT_TRUE(registered);
    }
    void TearDown() override {
        // Idle connections are closed while the server still runs, since it would otherwise wait
        // for them when it is destroyed on the next line.
        eng::Services().http->CloseIdleConnections();
        server.reset();
        Orrin::Url::SetFallbackBase("");
        Orrin::Url::Unload();
        eng::Prefs::SetCurrent(std::make_shared<eng::MemoryPrefs>());
        std::filesystem::remove_all(folder);
    }

    std::string DatabasePath() const { return (folder / "server.db").string(); }

    // Gives up silently at the limit; the caller finds out from its own flag or counter.
    void RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            engine.Step(1.f / 30);
            std::this_thread::sleep_for(1ms);
        }
    }
    // Sends one report and waits for its outcome: true when the server took it.
    bool Report(const std::function<void(HistoryManager::SuccessAction, eng::Action)>& send) {
        int succeeded = 0, failed = 0;
        // Both callbacks refer to locals of this method. They stay valid while RunUntil steps the
        // engine, but a callback that came after a timeout would find them gone.
        send([&](const Orrin::Json::JsonBase&) { ++succeeded; }, [&] { ++failed; });
        RunUntil([&] { return succeeded + failed > 0; });
        // Exactly one callback may have run: 0 means the wait timed out, 2 means that one report
        // was counted as both outcomes or answered twice.
        EXPECT_EQ(succeeded + failed, 1);
        return succeeded == 1;
    }

    // Every row of a query as texts.
    std::vector<std::vector<std::string>> Rows(const std::string& sql) {
        std::vector<std::vector<std::string>> rows;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(DatabasePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open the server database";
            // SQLite can hand out a handle even when opening fails, and it has to be closed all
            // the same.
            sqlite3_close(db);
            return rows;
        }
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            // A statement that cannot be prepared fails the test with SQLite's message and gives
            // no rows, so a misspelt column is not mistaken for an empty table.
            ADD_FAILURE() << sqlite3_errmsg(db);
        } else {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                std::vector<std::string> row;
                for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                    const unsigned char* text = sqlite3_column_text(statement, i);
                    // SQLite returns a null pointer for an SQL NULL, which cannot be turned into a
                    // string, so the word NULL stands in for it.
                    row.emplace_back(text ? reinterpret_cast<const char*>(text) : "NULL");
                }
                rows.push_back(std::move(row));
            }
        }
        // The statement is finalized before the connection is closed, as SQLite refuses to close a
        // connection with open statements. Finalizing a null statement does nothing.
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return rows;
    }

    eng::Engine engine;
    std::filesystem::path folder;
    std::unique_ptr<bwserver::EmbeddedServer> server;
};

using Row = std::vector<std::string>;

TEST_F(HistoryManagerTest, StageReportsReachTheStageHistory) {
    struct Case {
        const char* name;
        std::vector<int> values;  // stage_id .. use_continue_3, debug
        // Holds the 15 values as text followed by two columns the caller never passes: version,
        // which is 1 here, and app_ver. The clear case sends 3, 0, 41 and so on, and expects "3",
        // "0", "41" up to "0", "1", "1.4.2".
        Row stored;
    };
    const Case cases[] = {
        {"clear",
         {3, 0, 41, 79, 24, 1, 2, 5, 1, 0, 2, 0, 1, 0, 0},
         {"3", "0", "41", "79", "24", "1", "2", "5", "1", "0", "2", "0", "1", "0", "0", "1", "1.4.2"}},
        {"replay at three stars",
         {1, 0, 300, 20, 8, 3, 0, 3, 0, 0, 0, 0, 0, 0, 0},
         {"1", "0", "300", "20", "8", "3", "0", "3", "0", "0", "0", "0", "0", "0", "0", "1", "1.4.2"}},
        {"time over in debug",
         {7, 2, 0, 120, 10, 0, 0, 5, 0, 1, 0, 3, 0, 0, 1},
         {"7", "2", "0", "120", "10", "0", "0", "5", "0", "1", "0", "3", "0", "0", "1", "1", "1.4.2"}},
        {"quit",
         {2, 3, 55, 5, 0, 2, 0, 5, 0, 0, 0, 0, 0, 0, 0},
         {"2", "3", "55", "5", "0", "2", "0", "5", "0", "0", "0", "0", "0", "0", "0", "1", "1.4.2"}},
    };
    std::vector<Row> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int>& v = c.values;
        // Each report is waited for before the next is sent, so the order of the ids in the table
        // matches the order of the cases.
        EXPECT_TRUE(Report([&](auto success, auto failure) {
            HistoryManager::InsertStage(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10],
                                        v[11], v[12], v[13], v[14], success, failure);
        }));
        expected.push_back(c.stored);
    }
    // The columns are listed in the order of the InsertStage arguments, so two swapped arguments
    // show up as a mismatch wherever their values differ.
    EXPECT_EQ(
        Rows("SELECT stage_id, result, remain_time, clear_time, delete_block, old_star, get_star, all_star,"
             " use_item_1, use_item_2, use_item_3, use_continue_1, use_continue_2, use_continue_3,"
             " debug, version, app_ver FROM stage_history ORDER BY id"),
        expected);
}

TEST_F(HistoryManagerTest, DiamondChangesAndVideosReachTheirHistories) {
    // A spend is sent as a negative change together with the balance left after it: 10 spent and
    // 15 remaining.
    EXPECT_TRUE(Report([](auto success, auto failure) {
        HistoryManager::InsertDiamond("アイテム購入", 2, -10, 15, 0, success, failure);
    }));
    // A balance that went below zero is reported as empty, never negative.
    EXPECT_TRUE(Report([](auto success, auto failure) {
        // The balance of -5 must arrive as 0, while the change of -30 keeps its sign; only the
        // remaining amount is clamped.
        HistoryManager::InsertDiamond("コンティニュー", 3, -30, -5, 1, success, failure);
    }));
    EXPECT_TRUE(Report([](auto success, auto failure) {
        HistoryManager::InsertVideo("ライフ回復", 1, 0, success, failure);
    }));
    EXPECT_EQ(
        Rows("SELECT type_name, type_id, add_num, rest_num, debug, app_ver FROM diamond_history ORDER BY id"),
        (std::vector<Row>{{"アイテム購入", "2", "-10", "15", "0", "1.4.2"},
                          {"コンティニュー", "3", "-30", "0", "1", "1.4.2"}}));
    EXPECT_EQ(Rows("SELECT type_name, type_id, debug, app_ver FROM video_history"),
              (std::vector<Row>{{"ライフ回復", "1", "0", "1.4.2"}}));
}

TEST_F(HistoryManagerTest, ErrorReportsAreStoredWithoutAPlayer) {
    EXPECT_TRUE(Report([](auto success, auto failure) {
        // The user id is passed as an argument and stored as given. "someone" is not the player
        // registered in SetUp, yet the report is accepted.
        HistoryManager::InsertError(4, "someone", "broken save", success, failure);
    }));
    EXPECT_EQ(Rows("SELECT spot, user_id, error FROM error_reports"),
              (std::vector<Row>{{"4", "someone", "broken save"}}));

    // The same report through a History object must reach the same table, so the second query
    // expects the earlier row followed by the new one.
    const Orrin::History reporter;
    EXPECT_TRUE(Report([&](auto success, auto failure) {
        reporter.InsertError(7, "another", "no network", success, failure);
    }));
    EXPECT_EQ(Rows("SELECT spot, user_id, error FROM error_reports ORDER BY id"),
              (std::vector<Row>{{"4", "someone", "broken save"}, {"7", "another", "no network"}}));
}

TEST_F(HistoryManagerTest, AnUnknownPlayerIsRefusedAndNothingStored) {
    // Replaces the id stored by the registration in SetUp. The video report itself is the same one
    // that another test sees accepted, so the refusal comes from the player and not from the
    // values.
    Orrin::User::SetGenerateId("00000000000000000000000000000000");
    EXPECT_FALSE(Report([](auto success, auto failure) {
        HistoryManager::InsertVideo("ライフ回復", 1, 0, success, failure);
    }));
    EXPECT_TRUE(Rows("SELECT id FROM video_history").empty());
}

TEST_F(HistoryManagerTest, AnUnreachableServerLosesTheReportWithoutHoldingUpTheCaller) {
    // The address is copied first because the server object that supplies it is destroyed two
    // lines further on.
    const std::string base = server->BaseUrl();
    eng::Services().http->CloseIdleConnections();
    server.reset();  // nothing listens on that port any more
    Orrin::Url::SetFallbackBase(base);

    eng::LogCapture log;
    int failed = 0, succeeded = 0;
    // The clock covers just the two calls, before any engine step, so a call that blocked on the
    // connection would show up as a long delay.
    const auto before = std::chrono::steady_clock::now();
    HistoryManager::InsertStage(
        1, 0, 10, 10, 8, 0, 3, 3, 0, 0, 0, 0, 0, 0, 0, [&](const Orrin::Json::JsonBase&) { ++succeeded; },
        [&] { ++failed; });
    HistoryManager::InsertDiamond("ログインボーナス", 1, 5, 5, 0);  // no actions, as the game sends them
    EXPECT_LT(std::chrono::steady_clock::now() - before, 1s) << "the call waited for the network";
    // Waits for the stage report alone, as the diamond report has no callback that could signal
    // its end.
    RunUntil([&] { return failed > 0; });
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(succeeded, 0);
    // Nothing comes back later: the report is not queued or retried.
    for (int frame = 0; frame < 30; ++frame) engine.Step(1.f / 30);
    EXPECT_EQ(failed, 1);
    // Covers the diamond report too: without callbacks, the count of running requests is the one
    // sign here that it has ended.
    EXPECT_EQ(eng::Services().http->RunningCount(), 0u);
}

}  // namespace
