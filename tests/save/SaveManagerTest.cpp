/*
 * Drives SaveManager and BackgroundBackup against a local HTTP server that stands in for the
 * backend. Progress is posted to /Save/Save; when the reply asks for a restore and the caller
 * allows it, the server's copy is applied and then confirmed through /Save/Restore. Handlers
 * record each request and answer with texts the test has set, while the test steps the engine
 * until a result arrives. Replies must be set before the save that is to receive them.
 */
#include "save/SaveManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/data/MemoryPrefs.h"
#include "engine/data/Prefs.h"
#include "engine/net/FaultServer.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/PlatformServices.h"
#include "online/Url.h"
#include "online/User.h"
#include "save/BackgroundBackup.h"
#include "save/SaveData.h"

namespace {

using namespace std::chrono_literals;

// One request the fake backend received.
struct Received {
    std::string path;
    std::multimap<std::string, std::string> fields;
};

// A backend whose /Save/Save and /Save/Restore answers each test sets, recording what it was sent.
class SaveManagerTest : public ::testing::Test {
  protected:
    // The id is set after the new store is in place, and the base address after Start, since it is
    // built from the port the running server reports.
    void SetUp() override {
        eng::Prefs::SetCurrent(std::make_shared<eng::MemoryPrefs>());
        Orrin::User::SetGenerateId("g-77");
        for (const char* path : {"/Save/Save", "/Save/Restore"}) {
            server.Routes().Post(path, [this](const httplib::Request& request, httplib::Response& response) {
                // Handlers run on the server's own threads, so recording the request and picking
                // the reply happen under the lock.
                std::lock_guard lock(mutex);
                received.push_back({request.path, {request.params.begin(), request.params.end()}});
                response.set_content(request.path == "/Save/Save" ? saveReply : restoreReply,
                                     "application/json");
            });
        }
        server.Start();
        Orrin::Url::SetInstance(Orrin::Url{});
        Orrin::Url::SetFallbackBase("http://127.0.0.1:" + std::to_string(server.Port()));
    }

    void TearDown() override {
        Orrin::Url::SetFallbackBase("");
        Orrin::Url::Unload();
        auto deadline = std::chrono::steady_clock::now() + 5s;
        // CloseIdleConnections is tried again, with a Poll between tries, until it reports true.
        // The five-second limit keeps a connection that does not finish from hanging the test run.
        while (!eng::Services().http->CloseIdleConnections() && std::chrono::steady_clock::now() < deadline) {
            eng::Services().http->Poll();
            std::this_thread::sleep_for(1ms);
        }
    }

    // Runs a backup to its end and reports which of the caller's actions ran.
    std::string RunSave(bool restore) {
        // An empty result means that neither action ran within five seconds, which fails a
        // comparison with either word. Both actions write to this local variable, so they may run
        // only while this function is still waiting.
        std::string outcome;
        SaveManager::Save(
            restore, [&] { outcome = "success"; }, [&] { outcome = "failure"; });
        auto deadline = std::chrono::steady_clock::now() + 5s;
        while (outcome.empty() && std::chrono::steady_clock::now() < deadline) {
            engine.Step(1.f / 30);
            std::this_thread::sleep_for(1ms);
        }
        return outcome;
    }

    std::vector<std::string> Paths() {
        // Copies the paths out under the lock, so it can be called while requests are still
        // arriving.
        std::lock_guard lock(mutex);
        std::vector<std::string> paths;
        for (const Received& r : received) paths.push_back(r.path);
        return paths;
    }

    // The data is pasted into the JSON without escaping, so it must not contain quotes or
    // backslashes. Name, stars and unlocked stages are fixed and differ from those of
    // SetLocalProgress, which lets a test tell whose copy is stored.
    static std::string Reply(int restore, const std::string& data) {
        return R"({"eof":true,"error":"","name":"Server Name","data":")" + data +
               R"(","star":"3302","unlock":"4,9","restore":)" + std::to_string(restore) + "}";
    }

    static void SetLocalProgress() {
        SaveData::SetDiamond(120);
        SaveData::SetItemHint(2);
        SaveData::SetStar(3, 2);
        SaveData::SetReleaseStage(12);
        SaveData::SetReleaseStage(30);
        SaveData::SetName("Local");
    }

    eng::Engine engine;
    bwtest::FaultServer server;
    std::mutex mutex;
    std::vector<Received> received;
    // By default the backend accepts the backup and does not ask for a restore, so a test that
    // wants one must set its own reply.
    std::string saveReply = Reply(0, "");
    std::string restoreReply = R"({"eof":true,"error":"","restore":0})";
};

TEST_F(SaveManagerTest, PostsTheWholeProgressUnderTheGenerateId) {
    SetLocalProgress();
    ASSERT_EQ(RunSave(false), "success");
    // This must stop the test on a mismatch, because received[0] is read below.
    ASSERT_EQ(Paths(), std::vector<std::string>{"/Save/Save"});
    // Comparing the whole map also catches a field that is extra or sent twice. The stage is 3,
    // the place of the last non-zero digit in the star record 002.
    const std::multimap<std::string, std::string> expected = {
        {"generate_id", "g-77"},
        {"diamond", "120"},
        {"stage", "3"},
        {"name", "Local"},
        {"data", SaveData::ToServerData()},
        {"star", "002"},
        {"unlock_stage", "12,30"},
    };
    EXPECT_EQ(received[0].fields, expected);
}

// Only a caller that allows it takes the server's copy, and only when the server asks.
TEST_F(SaveManagerTest, TheServerCopyIsTakenOnlyWhenAskedAndAllowed) {
    struct Case {
        const char* name;
        int replyRestore;
        bool callerRestore;
        bool taken;
    };
    const Case cases[] = {
        {"asked, not allowed", 1, false, false},
        {"allowed, not asked", 0, true, false},
        {"asked and allowed", 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new store with the id and the local progress put back, so a copy
        // taken in one case cannot show up in the next.
        eng::Prefs::SetCurrent(std::make_shared<eng::MemoryPrefs>());
        Orrin::User::SetGenerateId("g-77");
        SetLocalProgress();
        received.clear();
        // The short text sets diamonds to 50, shuffles to 0 and hints to 3, all different from the
        // local 120, 1 and 2.
        saveReply = Reply(c.replyRestore, "50_0_3");
        const std::string localData = SaveData::ToServerData();

        EXPECT_EQ(RunSave(c.callerRestore), "success");
        if (c.taken) {
            EXPECT_EQ(Paths(), (std::vector<std::string>{"/Save/Save", "/Save/Restore"}));
            // The confirmation carries the id alone; the progress is not sent a second time.
            EXPECT_EQ(received[1].fields, (std::multimap<std::string, std::string>{{"generate_id", "g-77"}}));
            EXPECT_EQ(SaveData::Diamond(), 50);
            EXPECT_EQ(SaveData::ItemShuffle(), 0);
            EXPECT_EQ(SaveData::ItemHint(), 3);
            EXPECT_EQ(SaveData::Name(), "Server Name");
            EXPECT_EQ(SaveData::StarData(), "3302");
            EXPECT_EQ(SaveData::ReleaseStage(), (std::vector<int>{4, 9}));
        } else {
            EXPECT_EQ(Paths(), std::vector<std::string>{"/Save/Save"});
            EXPECT_EQ(SaveData::ToServerData(), localData);
            EXPECT_EQ(SaveData::Name(), "Local");
            EXPECT_EQ(SaveData::StarData(), "002");
            EXPECT_EQ(SaveData::ReleaseStage(), (std::vector<int>{12, 30}));
        }
    }
}

TEST_F(SaveManagerTest, AnEmptyBackupKeepsTheEconomyButTakesNameStarsAndLocks) {
    SetLocalProgress();
    const std::string localData = SaveData::ToServerData();
    saveReply = Reply(1, "");
    ASSERT_EQ(RunSave(true), "success");
    EXPECT_EQ(SaveData::ToServerData(), localData);
    EXPECT_EQ(SaveData::Name(), "Server Name");
    // The server's stars replace the local ones outright: stage 3 had 2 stars in 002 and has none
    // in 3302. The unlocked stages are replaced as well, not merged with 12 and 30.
    EXPECT_EQ(SaveData::StarData(), "3302");
    EXPECT_EQ(SaveData::ReleaseStage(), (std::vector<int>{4, 9}));
}

// A refused confirmation still leaves the server's copy in place locally, and the caller hears of it.
TEST_F(SaveManagerTest, AFailedConfirmationRunsTheFailureAfterTheCopyIsApplied) {
    SetLocalProgress();
    // The copy is applied before the confirmation is sent, so a failure here does not mean that
    // nothing changed. The text "7" holds only the diamonds.
    saveReply = Reply(1, "7");
    restoreReply = R"({"eof":true,"error":"unknown player"})";
    EXPECT_EQ(RunSave(true), "failure");
    EXPECT_EQ(SaveData::Diamond(), 7);
    EXPECT_EQ(SaveData::StarData(), "3302");
}

TEST_F(SaveManagerTest, AFailedBackupRunsOnlyTheFailureAndChangesNothing) {
    SetLocalProgress();
    const std::string localData = SaveData::ToServerData();
    // The first reply is valid JSON that asks for a restore and carries data, but its error text
    // takes precedence and the 9 is not applied. The second is not JSON at all, like an error page
    // from a proxy.
    for (const char* reply : {R"({"eof":true,"error":"busy","restore":1,"data":"9"})", "Bad Gateway"}) {
        SCOPED_TRACE(reply);
        saveReply = reply;
        EXPECT_EQ(RunSave(true), "failure");
        EXPECT_EQ(SaveData::ToServerData(), localData);
    }
    // With nothing listening on the port there is no reply to read, and this too must end in the
    // failure action.
    Orrin::Url::SetFallbackBase("http://127.0.0.1:" + std::to_string(bwtest::ClosedPort()));
    EXPECT_EQ(RunSave(true), "failure");
}

// Each trip to the background posts its own backup; coming back, or a backup after the host is gone,
// posts nothing.
TEST_F(SaveManagerTest, GoingToTheBackgroundPostsABackupEachTime) {
    eng::Object* host = eng::Object::Create("MainManager");
    host->AddComponent<BackgroundBackup>();
    // The server asks for a restore and offers 999 diamonds, so a background backup that allowed
    // one would change the local data and post to /Save/Restore.
    saveReply = Reply(1, "999");
    SetLocalProgress();
    const std::string localData = SaveData::ToServerData();
    auto runFor = [&](size_t requests) {
        auto deadline = std::chrono::steady_clock::now() + 5s;
        while (Paths().size() < requests && std::chrono::steady_clock::now() < deadline) {
            engine.Step(1.f / 30);
            std::this_thread::sleep_for(1ms);
        }
        // Five more frames after the expected count give an unwanted extra request, such as a
        // confirmation, a chance to show up.
        for (int frame = 0; frame < 5; ++frame) engine.Step(1.f / 30);
    };
    // Two pauses with a resume between them must give exactly two posts.
    BackgroundBackup::ApplicationPaused(true);
    BackgroundBackup::ApplicationPaused(false);
    BackgroundBackup::ApplicationPaused(true);
    runFor(2);
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/Save/Save", "/Save/Save"}));
    EXPECT_EQ(SaveData::ToServerData(), localData) << "a background backup never takes the server copy";

    eng::Object::Destroy(host);
    // A step runs between the destruction and the next pause, so that the engine has processed the
    // removal of the host.
    engine.Step(1.f / 30);
    BackgroundBackup::ApplicationPaused(true);
    // There is no event to wait for when nothing should be sent, so the test runs 30 frames over
    // at least 60 milliseconds and then checks that the count is still 2.
    for (int frame = 0; frame < 30; ++frame) {
        engine.Step(1.f / 30);
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_EQ(Paths().size(), 2u);
}

}  // namespace
