/*
 * Runs the game as a separate process, then serves the database it leaves behind and compares the
 * dashboard with what the script played. The steps depend on their order: the play must finish,
 * the operator password must be written into its database, and only then does the server open it
 * and the browser sign in. Everything lives in one temporary folder, which is removed at the end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "ChromiumPipe.h"
#include "server/AdminCommand.h"
#include "server/DateTimeText.h"
#include "server/EmbeddedServer.h"

namespace bwserver::test {
namespace {

// The shipped game plays a script against its built-in backend; the reference server then opens that
// backend's database and the operator looks at the play on the dashboard in Chromium.
TEST(DashboardOfAPlayTest, AScriptedPlayShowsOnTheDashboard) {
    if (!ChromiumPipe::Installed()) GTEST_SKIP() << ChromiumPipe::Executable << " is not installed";
    // The random suffix keeps runs on the same machine apart.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("bw_dashboard_play_" + std::to_string(std::random_device()()));
    std::filesystem::create_directories(folder);
    const std::string play = std::string(BW_GAME_PATH) + " --headless --seed 7 --prefs " +
                             (folder / "prefs.db").string() + " --script " + BW_PLAY_SCRIPT + " > " +
                             (folder / "out.txt").string() + " 2> " + (folder / "log.txt").string();
    // system() returns once the game has exited, so the database is complete afterwards. A failed
    // ASSERT leaves the function before the cleanup, so the logs stay in the folder for reading.
    ASSERT_EQ(std::system(play.c_str()), 0) << "see " << (folder / "log.txt");
    const std::string database = (folder / "server.db").string();
    std::ofstream(folder / "password.txt") << "operator password 1\n";
    std::ostringstream out, err;
    // The game's database has no operator password of its own to sign in with, so one is set by
    // the same command an operator would use.
    ASSERT_EQ(AdminCommand::Run({"--db", database, "operator-password", "--password-file",
                                 (folder / "password.txt").string()},
                                out, err),
              0)
        << err.str();

    ServerOptions options;
    options.databasePath = database;
    options.logRequests = false;
    EmbeddedServer server(options);
    ASSERT_TRUE(server.Start());
    {
        // The inner block ends the browser before the server stops and the folder goes, because
        // its profile lies in that folder.
        ChromiumPipe browser;
        ASSERT_TRUE(browser.Start(folder / "profile", 1280, 2000));
        browser.Navigate(server.BaseUrl() + "/admin");
        ASSERT_TRUE(browser.WaitFor("document.querySelector('input[name=password]')"));
        // The password is a fixed text without quotes, so it can stand in the script unescaped.
        browser.Evaluate(
            "document.querySelector('input[name=password]').value = 'operator password 1';"
            "document.getElementById('login').submit(); true");
        ASSERT_TRUE(browser.WaitFor("document.getElementById('dashboard')"));
        const nlohmann::json shown = browser.Evaluate(
            "Object.fromEntries([...document.querySelectorAll('[data-figure]')]"
            ".map(e => [e.dataset.figure, e.textContent]))");
        const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
        // The game ran on the real clock, unlike the seeded tests, so its records carry today's
        // date. The page is opened without a range, and its default must therefore include today.
        const std::string today = DateTimeText::FormatDate(now).substr(0, 10);
        // The numbers belong to the script: one new player who starts stage 1 once, quits it and
        // sees StageSelect twice. A change to the script has to be matched here.
        const std::map<std::string, std::string> expected = {
            {"new:" + today + ":players", "1"},
            {"active:" + today + ":players", "1"},
            {"screens:" + today + ":Title", "1"},
            {"screens:" + today + ":StageSelect", "2"},
            {"screens:" + today + ":Game", "1"},
            {"stage:1:starts", "1"},
            {"stage:1:quits", "1"},
            {"bonus:" + today + ":Life", "1"},
        };
        for (const auto& [name, value] : expected) EXPECT_EQ(shown.value(name, "(missing)"), value) << name;
        const char* shots = std::getenv("BW_SCREENSHOT_DIR");
        // With BW_SCREENSHOT_DIR set the picture outlives the test; otherwise it goes with the
        // folder.
        EXPECT_TRUE(
            browser.Screenshot((shots ? std::filesystem::path(shots) : folder) / "dashboard-after-play.png"));
    }
    server.Stop();
    std::error_code ignored;
    // The overload with an error code does not throw, so a leftover file cannot fail a test that
    // has passed.
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace
}  // namespace bwserver::test
