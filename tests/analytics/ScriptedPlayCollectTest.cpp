/*
 * Starts the built game as a separate process with a fixed seed and a play script, waits for it to
 * exit, and then queries the SQLite database it left behind. Preferences, database and output
 * share one temporary folder, so each run begins with no earlier data. The checks depend on what
 * the script does: another route through the game needs other expected rows.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

// The shipped game, headless, plays a script from the title into stage 1 and out again against a fresh
// built-in backend; the screen views and events it sent are then read from the collector's table.
class ScriptedPlayCollectTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The random number keeps runs at the same time, or a folder left by an earlier one, from
        // sharing a database.
        folder = std::filesystem::temp_directory_path() /
                 ("bw_scripted_play_" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        // The overload with an error code doesn't throw, so a file that can't be deleted doesn't
        // fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    // Each row's columns joined with "|".
    std::vector<std::string> Rows(const std::string& sql) {
        // If the database can't be opened or the query is wrong, statement stays null, the loop is
        // skipped and the result is empty, so the caller sees missing rows. Opening read-only also
        // keeps SQLite from creating an absent file.
        std::vector<std::string> rows;
        sqlite3* db = nullptr;
        sqlite3_open_v2((folder / "server.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
        while (statement && sqlite3_step(statement) == SQLITE_ROW) {
            std::string row;
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                const unsigned char* text = sqlite3_column_text(statement, i);
                // The bar goes before each column but the first, and NULL becomes empty text:
                // Click, Pause/Quit and NULL give "Click|Pause/Quit|".
                row += (i ? "|" : "") + std::string(text ? reinterpret_cast<const char*>(text) : "");
            }
            rows.push_back(row);
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return rows;
    }
    static bool Has(const std::vector<std::string>& rows, const std::string& row) {
        return std::find(rows.begin(), rows.end(), row) != rows.end();
    }

    std::filesystem::path folder;
};

TEST_F(ScriptedPlayCollectTest, AScriptedPlayLeavesItsScreenViewsAndEventsInTheCollector) {
    const std::string command = std::string(BW_GAME_PATH) + " --headless --seed 7 --prefs " +
                                (folder / "prefs.db").string() + " --script " + BW_PLAY_SCRIPT + " > " +
                                (folder / "out.txt").string() + " 2> " + (folder / "log.txt").string();
    // std::system returns only when the game has ended, so its writes are finished before the
    // first query.
    ASSERT_EQ(std::system(command.c_str()), 0) << "see " << (folder / "log.txt");

    const auto screens = Rows("SELECT screen_name FROM analytics_hits WHERE hit_type = 'screenview'");
    for (const char* screen : {"Load", "Title", "StageSelect", "Game"})
        EXPECT_TRUE(Has(screens, screen)) << screen;
    // The script passes through stage selection on the way into the stage and again on the way
    // out, hence two; a view sent twice for one visit would raise the count.
    EXPECT_EQ(std::count(screens.begin(), screens.end(), "StageSelect"), 2) << "each visit once";

    const auto events =
        Rows("SELECT event_category, event_action, event_label FROM analytics_hits WHERE hit_type = 'event'");
    // A bar at the end stands for an event without a label.
    for (const char* event : {"Click|Title/StageSelect|", "Click|Pause/Quit|", "Stage|Start|1",
                              "Stage|Quit|1", "LoginBonus|Life|1", "Ad|Interstitial|2"}) {
        EXPECT_TRUE(Has(events, event)) << event;
    }
    // A single distinct pair means that the hits agree on both identifiers, and also that at least
    // one hit was stored.
    const auto ids = Rows("SELECT DISTINCT tracking_id || '|' || client_id FROM analytics_hits");
    ASSERT_EQ(ids.size(), 1u) << "one installation, one client id";
    // The whole list is compared, so a second history row for the same play would fail as well.
    EXPECT_EQ(Rows("SELECT stage_id, result FROM stage_history"), std::vector<std::string>{"1|3"});
}

}  // namespace
