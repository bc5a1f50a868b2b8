/*
 * Runs the built game and server as child processes and judges them from outside: exit codes,
 * printed output, the run's summary, the server's request log and the files left on disk. Each
 * test makes a scratch folder, starts a server if it needs one, runs the game to its end through
 * Finish or Wait, and removes the folder last. The server is stopped only after the game has
 * finished, so its log then covers the whole run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/data/DateTime.h"
#include "engine/data/Prefs.h"
#include "engine/data/SqlitePrefs.h"
#include "support/ShippedGame.h"

// The shipped game and server, run as a player's machine runs them: the game headless with a script,
// against a server of its own in another process whose request log shows what reached it.
namespace {

using namespace std::chrono_literals;

// Both paths are macros set by the build, so the tests run the binaries of that same build.
const std::string kGame = BW_GAME_BINARY;
const std::string kServer = BW_SERVER_BINARY;

std::filesystem::path Scratch(const std::string& name) {
    return shipped::Scratch("bw-shipped-", name);
}

// A boardwright-server of the shipped build.
class Server : public shipped::Server {
  public:
    // Ties the shared helper to the server binary above, so the tests give only a folder.
    explicit Server(const std::filesystem::path& dir) : shipped::Server(kServer, dir) {}
};

using shipped::CountLines;
using shipped::Finish;
using shipped::GameArguments;
using shipped::RunResult;

TEST(ShippedBinaryTest, GoingToTheBackgroundOrQuittingBacksUpOnceForEachTrip) {
    // On the title once the login bonus (which backs up too) has been granted.
    const std::string kOnTheTitle =
        "wait-scene Title 30\nwait Canvas/LoginBonusDialog/Frame/ReceiveButton 10\n";
    struct Case {
        const char* what;
        const char* script;
        bool sigterm;
        size_t backups;  // beyond the one the start makes
        const char* stopped;
    };
    const Case cases[] = {
        {"stays in front", "", false, 0, "script-end"},
        {"minimised, then out of focus", "window minimise\nframes 10\nwindow focus-lost\nframes 10\n", false,
         1, "script-end"},
        {"two trips", "window focus-lost\nframes 5\nwindow restore\nframes 5\nwindow minimise\nframes 5\n",
         false, 2, "script-end"},
        {"window closed", "window close\nframes 30\n", false, 1, "closed"},
        {"the script quits", "quit\n", false, 1, "quit"},
        {"SIGTERM", "read scene\nframes 100000\n", true, 1, "closed"},
    };
    // Set by the first case and used by all the others, so the case without any trip has to stay
    // first in the list.
    size_t atStart = 0;
    for (const Case& test : cases) {
        auto dir = Scratch("backup");
        Server server(dir);
        ChildProcess game(kGame, GameArguments(dir, kOnTheTitle + test.script, {"--server", server.url}));
        if (test.sigterm) {
            // The printed scene proves that the title is up and the login bonus dealt with before
            // the signal is sent. The 100000 frames after it keep the script from ending by itself
            // first.
            ASSERT_TRUE(game.WaitForOutput("scene=Title\n", 60s)) << game.err;
            game.Signal(SIGTERM);
        }
        RunResult run = Finish(game);
        const std::string& log = server.Stop();
        EXPECT_EQ(run.code, 0) << test.what << "\n" << run.err;
        EXPECT_EQ(run.summary.value("stopped", ""), test.stopped) << test.what;
        // Matches any status from 400 to 499, so a refused backup is reported here and not just
        // missing from the count below.
        EXPECT_EQ(CountLines(log, "POST /Save/Save 4"), 0u) << test.what << "\n" << log;
        size_t backups = CountLines(log, "POST /Save/Save 200");
        if (&test == &cases[0]) {
            atStart = backups;
            EXPECT_GE(atStart, 1u) << "the load scene backs up";
        } else {
            // With one backup at the start, the case of two trips has to show 1 + 2 = 3.
            EXPECT_EQ(backups, atStart + test.backups) << test.what << "\n" << log;
        }
        std::filesystem::remove_all(dir);
    }
}

TEST(ShippedBinaryTest, AStageFromTheCommandLineSignsInAndCostsALifeAsFromTheStageSelect) {
    struct Case {
        int livesBefore;
        int exitCode;
        int livesAfter;
    };
    // A clear gives back the life the start took; with none left the stage does not start.
    const Case cases[] = {{5, 0, 5}, {1, 0, 1}, {12, 0, 12}, {0, 1, 0}};
    for (const Case& test : cases) {
        auto dir = Scratch("stage");
        const std::string prefs = (dir / "prefs.db").string();
        {
            // The store is flushed and closed at the end of this block, before the game opens the
            // same file.
            auto store = eng::SqlitePrefs::OpenOrMemory(prefs);
            store->SetInt("SaveData.LifeKey", test.livesBefore);
            // Refilled just now, so none come back while the test runs.
            store->SetString("SaveData.LifeDateTimeKey", eng::DateTime::Now().ToString());
            store->Flush();
        }
        Server server(dir);
        // The second run starts from the save the first one left, so the lives must come out even
        // across runs and not only within one.
        for (int run = 0; run < 2; ++run) {
            // --debug is there because --autoplay is refused without it; the seed keeps both runs
            // on the same random numbers.
            ChildProcess game(kGame, {"--headless", "--seed", "7", "--stage", "5", "--debug", "--autoplay",
                                      "--prefs", prefs, "--server", server.url});
            RunResult result = Finish(game);
            ASSERT_EQ(result.code, test.exitCode) << test.livesBefore << "\n" << result.err;
            if (test.exitCode == 0) {
                EXPECT_EQ(result.summary.value("result", ""), "clear");
            } else {
                EXPECT_NE(result.err.find("no life left to start stage 5"), std::string::npos) << result.err;
            }
        }
        const std::string& log = server.Stop();
        // The fallback of -1 is not a count in the table, so a missing key cannot pass for a life
        // count.
        EXPECT_EQ(eng::SqlitePrefs::OpenOrMemory(prefs)->GetInt("SaveData.LifeKey", -1), test.livesAfter)
            << test.livesBefore;
        if (test.exitCode == 0) {
            // One stage report for each of the two runs.
            EXPECT_EQ(CountLines(log, "POST /History/InsertStage 200"), 2u) << log;
            EXPECT_GE(CountLines(log, "POST /Save/Save 200"), 2u) << log;
            EXPECT_EQ(CountLines(log, " 400 "), 0u) << "every report and backup is accepted\n" << log;
        }
        std::filesystem::remove_all(dir);
    }
}

TEST(ShippedBinaryTest, TheLanguageFlagPicksTheTextsShown) {
    const std::pair<const char*, const char*> cases[] = {{"ja", "ステージ選択"}, {"ko", "스테이지 선택"}};
    for (const auto& [language, label] : cases) {
        auto dir = Scratch("language");
        ChildProcess game(kGame,
                          GameArguments(dir,
                                        "wait-scene Title 30\nread-text Canvas/UI/StageSelectButton/Label\n"
                                        "read save.language\n",
                                        {"--language", language}));
        RunResult run = Finish(game);
        EXPECT_EQ(run.code, 0) << run.err;
        // The newline at the end makes this match the whole label and not just its beginning.
        EXPECT_NE(run.out.find(std::string("Canvas/UI/StageSelectButton/Label=") + label + "\n"),
                  std::string::npos)
            << run.out;
        EXPECT_NE(run.out.find(std::string("save.language=") + language + "\n"), std::string::npos)
            << run.out;
        std::filesystem::remove_all(dir);
    }
    // A stage opened straight from the command line speaks the chosen language too.
    const std::pair<const char*, const char*> stageCases[] = {{"ja", "ステージ 3"}, {"ko", "스테이지 3"}};
    for (const auto& [language, label] : stageCases) {
        auto dir = Scratch("language-stage");
        // No autoplay here: the script waits for the game scene and reads the label, and the stage
        // is never played.
        ChildProcess game(kGame,
                          GameArguments(dir, "wait-scene Game 30\nframes 5\nread-text Canvas/StageText\n",
                                        {"--language", language, "--stage", "3"}));
        RunResult run = Finish(game);
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_NE(run.out.find(std::string("Canvas/StageText=") + label + "\n"), std::string::npos)
            << run.out;
        std::filesystem::remove_all(dir);
    }
}

TEST(ShippedBinaryTest, RunsThatCannotDoWhatWasAskedAreRefusedWithExitCodeTwo) {
    struct Case {
        std::vector<std::string> arguments;
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {{"--headless", "--stage", "3", "--autoplay"}, nullptr, "--autoplay needs --debug"},
        {{"--headless"}, "frames 1\nwait-scene\n", "script line 2: \"wait-scene\" needs an argument"},
        {{"--headless"}, "frames 1\n\npress  \ntap 1 two\n", "script line 3: \"press\" needs an argument"},
    };
    for (const Case& test : cases) {
        auto dir = Scratch("refused");
        std::vector<std::string> arguments = test.arguments;
        if (test.script) {
            std::ofstream(dir / "bad.txt") << test.script;
            arguments.insert(arguments.end(), {"--script", (dir / "bad.txt").string()});
        }
        // The arguments are passed as they are, without GameArguments, so that nothing is added to
        // the ones under test.
        ChildProcess game(kGame, arguments);
        EXPECT_EQ(game.Wait(30s), 2) << test.message;
        EXPECT_NE(game.err.find(test.message), std::string::npos) << game.err;
        std::filesystem::remove_all(dir);
    }
}

}  // namespace

namespace {

std::string FileBytes(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as they are on every platform. A file that cannot be opened
    // gives an empty string.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

}  // namespace

// A frame after others draws only what changed since them: the clock's label as time passes, a tile
// and its shadow as the tile is picked up. Each shot taken along the way is the picture a first
// frame draws whole at that moment, byte for byte.
TEST(ShippedBinaryTest, TheGameScreenDrawnInPartsMatchesItDrawnWhole) {
    auto dir = Scratch("parts");
    // Three moments: the board on show, seconds later, and after a tap has picked a tile up.
    const std::vector<std::string> moments = {"wait-scene Game 20\nframes 60\n", "frames 100\n",
                                              "tap game.freePair.first\nframes 1\nframes 40\n"};
    auto shot = [&](size_t moment) { return dir / ("moment" + std::to_string(moment) + ".png"); };
    // Shots at every moment up to `last`, or at `last` only.
    auto script = [&](size_t last, bool along) {
        std::string text;
        for (size_t moment = 0; moment <= last; ++moment) {
            text += moments[moment];
            if (along || moment == last) text += "screenshot " + shot(moment).string() + "\n";
        }
        return text + "quit\n";
    };
    auto run = [&](const std::string& text, const char* language) {
        ChildProcess game(kGame, GameArguments(dir, text, {"--stage", "5", "--language", language}));
        const RunResult result = Finish(game);
        EXPECT_EQ(result.code, 0) << result.err;
    };
    for (const char* language : {"ja", "ko"}) {
        SCOPED_TRACE(language);
        run(script(moments.size() - 1, true), language);
        std::vector<std::string> drawnInParts;
        // Read into memory now, because the runs below write their shots to the same paths.
        for (size_t moment = 0; moment < moments.size(); ++moment)
            drawnInParts.push_back(FileBytes(shot(moment)));
        // Starts at 1 because the shot at moment 0 has none before it and so is drawn whole in
        // either kind of run.
        for (size_t moment = 1; moment < moments.size(); ++moment) {
            run(script(moment, false), language);
            // Two unreadable files would both give empty strings and compare equal, so the first
            // picture must hold something.
            ASSERT_FALSE(drawnInParts[moment].empty());
            // Compared inside EXPECT_TRUE so that a mismatch does not print the bytes of two PNG
            // files, as EXPECT_EQ would.
            EXPECT_TRUE(drawnInParts[moment] == FileBytes(shot(moment))) << "moment " << moment;
        }
    }
    std::filesystem::remove_all(dir);
}
