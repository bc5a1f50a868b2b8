/*
 * Checks two client calls end to end: a feedback comment must land in the server's table, and the
 * incentive list must arrive sorted or, when the request fails, end up empty. Each test starts an
 * embedded server on its own database and an in-memory preference store, then drives the
 * asynchronous calls by stepping the engine until a callback sets a local flag or counter. The
 * tests reach behind the client through the same database file: Admin writes entries into it and
 * FeedbackRows reads from it.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/data/MemoryPrefs.h"
#include "engine/data/Prefs.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/PlatformServices.h"
#include "online/FeedBackManager.h"
#include "online/Incentive.h"
#include "online/Url.h"
#include "online/User.h"
#include "server/AdminCommand.h"
#include "server/EmbeddedServer.h"

namespace {

using namespace std::chrono_literals;

// The feedback and prompt-list calls against the real backend on 127.0.0.1 with a fresh database.
class FeedBackAndIncentiveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("bw_contact_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        // A new in-memory store for each test keeps a player registered by one test from being
        // picked up by the next.
        eng::Prefs::SetCurrent(std::make_shared<eng::MemoryPrefs>());
        bwserver::ServerOptions options;
        options.databasePath = DatabasePath();
        options.logRequests = false;
        server = std::make_unique<bwserver::EmbeddedServer>(options);
        ASSERT_TRUE(server->Start());
        Orrin::Url::SetInstance(Orrin::Url{});
        Orrin::Url::SetFallbackBase(server->BaseUrl());
    }
    void TearDown() override {
        eng::Services().http->CloseIdleConnections();
        server.reset();
        // The list is held in static state that outlives the fixture, so it is dropped here along
        // with the URL settings and preferences.
        Orrin::Incentive::DefaultIncentive().reset();
        Orrin::Url::SetFallbackBase("");
        Orrin::Url::Unload();
        eng::Prefs::SetCurrent(std::make_shared<eng::MemoryPrefs>());
        std::filesystem::remove_all(folder);
    }
    std::string DatabasePath() const { return (folder / "server.db").string(); }
    // Returns without a word when the limit passes, so callers check their flag or counter
    // afterwards. The limit is real time, while each step advances the engine by a fixed 1/30 s.
    void RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            engine.Step(1.f / 30);
            std::this_thread::sleep_for(1ms);
        }
    }
    int Admin(std::vector<std::string> args) {
        // The database option goes in front of the command, so {"incentive", "put", ...} is run as
        // {"--db", path, "incentive", "put", ...} against the file the running server uses.
        args.insert(args.begin(), {"--db", DatabasePath()});
        std::ostringstream out, err;
        return bwserver::AdminCommand::Run(args, out, err);
    }
    std::string FeedbackRows() {
        std::string rows;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(DatabasePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            // The callback runs once per row and adds a bar after each column, so a row of 0, x
            // and 1.0.7 becomes "0|x|1.0.7|". Returning anything but 0 would make SQLite stop the
            // query.
            sqlite3_exec(
                db, "SELECT type, comment, app_ver FROM feedback",
                [](void* out, int columns, char** values, char**) {
                    for (int i = 0; i < columns; ++i)
                        *static_cast<std::string*>(out) += std::string(values[i]) + "|";
                    return 0;
                },
                &rows, nullptr);
        }
        // SQLite wants the handle closed even when opening failed, so this stands outside the
        // condition.
        sqlite3_close(db);
        return rows;
    }

    eng::Engine engine;
    std::filesystem::path folder;
    std::unique_ptr<bwserver::EmbeddedServer> server;
};

TEST_F(FeedBackAndIncentiveTest, AFeedbackCommentIsStoredForTheRegisteredPlayer) {
    bool registered = false;
    Orrin::User().Register([&](const Orrin::UserJson&) { registered = true; }, nullptr);
    RunUntil([&] { return registered; });
    ASSERT_TRUE(registered);
    int succeeded = 0, failed = 0;
    Orrin::FeedBackManager::Send(
        Orrin::User::GenerateId().value_or(""), 0, "もっと遊びたい", "1.0.7", [&] { ++succeeded; },
        [&] { ++failed; });
    // Waiting for either outcome lets a failed send end the loop at once instead of using up the
    // whole limit.
    RunUntil([&] { return succeeded + failed > 0; });
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(FeedbackRows(), "0|もっと遊びたい|1.0.7|");
}

TEST_F(FeedBackAndIncentiveTest, ThePromptListArrivesSortedByDescendingId) {
    // The ids go in as 2, 9, 5, so neither the order of insertion nor ascending order could pass
    // for the expected 9, 5, 2.
    ASSERT_EQ(Admin({"incentive", "put", R"({"id": 2, "spot": 1, "active": true, "title": "a"})"}), 0);
    ASSERT_EQ(Admin({"incentive", "put", R"({"id": 9, "spot": 1, "active": true, "title": "b"})"}), 0);
    ASSERT_EQ(Admin({"incentive", "put", R"({"id": 5, "spot": 2, "active": true, "interval": -1})"}), 0);
    bool done = false;
    Orrin::Incentive::SetDefaultIncentive([&](const Orrin::IncentiveJson&) { done = true; }, nullptr);
    RunUntil([&] { return done; });
    ASSERT_TRUE(done);
    const auto& list = Orrin::Incentive::DefaultIncentive()->IncentiveDtoList;
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].id, 9);
    EXPECT_EQ(list[1].id, 5);
    EXPECT_EQ(list[2].id, 2);
    // The negative interval has to survive the way through the database and the reply unchanged.
    EXPECT_EQ(list[1].interval, -1);
}

TEST_F(FeedBackAndIncentiveTest, AFailedListLeavesNoEntries) {
    // Overrides the address set in SetUp, so the request goes to a port other than the server's
    // and the failure callback is expected.
    Orrin::Url::SetFallbackBase("http://127.0.0.1:1");
    bool failed = false;
    Orrin::Incentive::SetDefaultIncentive(nullptr, [&] { failed = true; });
    RunUntil([&] { return failed; });
    EXPECT_TRUE(failed);
    // A failed request still leaves a list object behind, so code that reads the default incentive
    // finds an empty list rather than a null pointer.
    ASSERT_TRUE(Orrin::Incentive::DefaultIncentive());
    EXPECT_TRUE(Orrin::Incentive::DefaultIncentive()->IncentiveDtoList.empty());
}

}  // namespace
