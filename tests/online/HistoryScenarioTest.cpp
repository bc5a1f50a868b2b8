/*
 * Plays the whole application without a window, from login through one stage to its clear, and
 * checks what the run leaves behind in the server's database and at a local analytics collector.
 * FramesUntil advances the app until a condition holds, and Rows reads the history tables while
 * the backend is still running. The collector's handler and the test share the list of screen
 * names, so access to it goes through the mutex. The steps build on each other: the stage loads
 * after the login, and diamonds are spent before the result appears.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "analytics/GoogleAnalytics.h"
#include "app/App.h"
#include "engine/core/NamedValues.h"
#include "engine/core/Object.h"
#include "engine/net/FaultServer.h"
#include "engine/ui/Button.h"
#include "online/User.h"
#include "play/GameController.h"
#include "progress/DiamondConfirm.h"
#include "save/SaveData.h"
#include "support/AppFrames.h"
#include "uikit/DialogOpenClose.h"

namespace {

using namespace std::chrono_literals;
using Row = std::vector<std::string>;

// The whole game headless against its built-in backend: after the login a stage is played to its clear
// and diamonds are spent in it; the reports land in the server's history tables, and the scenes' views
// reach a stand-in analytics collector on 127.0.0.1.
class HistoryScenarioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder =
            std::filesystem::temp_directory_path() / ("bw_history_scenario_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        collector.Routes().Post("/collect",
                                [this](const httplib::Request& request, httplib::Response& reply) {
                                    // The handler runs on a thread of the HTTP server while the
                                    // test reads the list from its own, hence the lock.
                                    std::lock_guard lock(mutex);
                                    // Other kinds of hit are answered like the rest but not
                                    // recorded, so the list holds screen views alone.
                                    if (request.get_param_value("t") == "screenview")
                                        screens.push_back(request.get_param_value("cd"));
                                    reply.set_content("", "image/gif");
                                });
        collector.Start();
        LaunchOptions options;
        options.headless = true;
        options.autoplay = true;
        options.debug = true;
        options.seed = 77;
        // The built-in backend keeps its server.db in this same folder, which is where Rows looks
        // for it.
        options.prefsPath = (folder / "prefs.db").string();
        app = std::make_unique<App>(options);
        ASSERT_TRUE(app->Start()) << app->error();
        GameController::QuitWhenEnded = false;
        // Works on a copy of the current settings and changes the address alone, so the other
        // analytics settings stay as the app has them.
        Orrin::GoogleAnalytics settings = Orrin::GoogleAnalytics::Instance();
        settings._url = collector.Url("/collect");
        Orrin::GoogleAnalytics::SetInstance(settings);
    }
    void TearDown() override {
        // The app goes first, as it works with the static settings cleared below and with the
        // files in the folder removed at the end.
        app.reset();
        Orrin::GoogleAnalytics::Unload();
        eng::NamedValues::Clear();
        // These flags are static and outlive the app, so they are put back for whichever test runs
        // next in this process.
        GameController::DebugMode = false;
        GameController::DebugClearDefault = false;
        GameController::QuitWhenEnded = false;
        std::filesystem::remove_all(folder);
    }

    std::string Scene() { return app->engine().scenes().activeSceneName(); }
    bool FramesUntil(const std::function<bool()>& condition, int limit = 900) {
        // The leading :: is needed because the member of the same name hides the free function
        // inside the class.
        return ::FramesUntil(*app, condition, limit);
    }
    std::vector<Row> Rows(const std::string& sql) {
        std::vector<Row> rows;
        sqlite3* db = nullptr;
        sqlite3_open_v2((folder / "server.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
        // A failed prepare leaves the statement null and the result empty, so a caller can poll
        // for rows that are not there yet.
        while (statement && sqlite3_step(statement) == SQLITE_ROW) {
            Row row;
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                const unsigned char* text = sqlite3_column_text(statement, i);
                row.emplace_back(text ? reinterpret_cast<const char*>(text) : "NULL");
            }
            rows.push_back(std::move(row));
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return rows;
    }
    std::vector<std::string> Screens() {
        std::lock_guard lock(mutex);
        return screens;
    }

    std::filesystem::path folder;
    bwtest::FaultServer collector;
    std::mutex mutex;
    std::vector<std::string> screens;
    std::unique_ptr<App> app;
};

TEST_F(HistoryScenarioTest, AClearAndADiamondSpendReachTheServersHistory) {
    // Reaching the title alone is not enough: the reports are stored for a registered player, so
    // the id must be there as well.
    ASSERT_TRUE(FramesUntil([&] { return Orrin::User::GenerateId().has_value() && Scene() == "Title"; }));

    GameController::SetStageNumber(1);
    app->engine().scenes().LoadScene("Game");
    ASSERT_TRUE(
        FramesUntil([] { return GameController::Instance() && GameController::Instance()->gameStarted; }));
    // A known balance makes the report predictable: 25 less the 10 spent below leaves the 15
    // expected in rest_num.
    SaveData::SetDiamond(25);
    bool bought = false;
    DiamondConfirm::Open(
        10, [&] { bought = true; }, DiamondConfirm::AddType::BuyShuffle);
    // Presses the button directly instead of going through touch input. The purchase callback runs
    // within this call, as bought is checked before another frame passes.
    DiamondConfirm::Instance()->dialog->object()->Find("Frame/OK")->GetComponent<eng::Button>()->Press();
    ASSERT_TRUE(bought);
    ASSERT_TRUE(FramesUntil([] { return GameController::Instance()->result.resultFinished; }));
    ASSERT_EQ(GameController::Instance()->result.resultName, "clear");

    // The result can be finished before its report has travelled to the server, so the table is
    // polled for up to 300 more frames.
    ASSERT_TRUE(FramesUntil([&] { return !Rows("SELECT id FROM stage_history").empty(); }, 300));
    const auto stages = Rows("SELECT stage_id, result, old_star, get_star, version FROM stage_history");
    ASSERT_EQ(stages.size(), 1u);
    EXPECT_EQ(stages[0][0], "1");
    EXPECT_EQ(stages[0][1], "0");
    EXPECT_EQ(stages[0][2], "0");
    // The stars earned depend on how the automatic play went, so the row is compared with the save
    // data rather than with a fixed number.
    EXPECT_EQ(stages[0][3], std::to_string(SaveData::GetStar(1)));
    EXPECT_EQ(stages[0][4], "1");
    // The filter leaves out rows that add diamonds, so a gain during the same run does not disturb
    // the comparison.
    EXPECT_EQ(Rows("SELECT type_id, add_num, rest_num FROM diamond_history WHERE add_num < 0"),
              (std::vector<Row>{
                  {std::to_string(static_cast<int>(DiamondConfirm::AddType::BuyShuffle)), "-10", "15"}}));

    // The load scene's view may have gone out before the stand-in collector was set; each hit travels on
    // its own connection, so the two views may arrive in either order.
    auto shown = [&] {
        std::vector<std::string> list = Screens();
        std::erase(list, "Load");
        std::sort(list.begin(), list.end());
        return list;
    };
    ASSERT_TRUE(FramesUntil([&] { return shown().size() >= 2; }, 300));
    EXPECT_EQ(shown(), (std::vector<std::string>{"Game", "Title"}));
}

}  // namespace
