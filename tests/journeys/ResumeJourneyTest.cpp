#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "journeys/Journey.h"
#include "journeys/Steps.h"

// Journeys of a stage the game was killed in the middle of: the title offers the board again and it comes
// back as it stood, with no life and no time given back; a board given up counts as a quit; a kept board
// that does not read is dropped without a question.
namespace {

using namespace std::chrono_literals;
using steps::kCloseTutorial;
using steps::Press;

const std::string kPrompt = "Dialog Canvas/ResumePrompt/Dialog/Frame/";
// Stage 8 holds this many pairs and opens with a tutorial page; stars on stages 1 to 7 show every item.
constexpr int kStageEightPairs = 10;

// A run of the shipped game on the journey's save, killed with SIGKILL as soon as it has printed
// `marker` (its script then waits in a long `seconds`, so the kill comes at a known point of play).
shipped::RunResult Killed(Journey& journey, const std::string& name, const std::string& script,
                          const std::string& marker, std::vector<std::string> extra = {}) {
    extra.insert(extra.end(), {"--prefs", journey.prefs});
    const auto runDir = journey.dir / ("killed-" + name);
    std::filesystem::create_directories(runDir);
    ChildProcess game(BW_GAME_BINARY, shipped::GameArguments(runDir, script, extra));
    EXPECT_TRUE(game.WaitForOutput(marker, 120s)) << game.out << "\n--- log ---\n" << game.err;
    game.Signal(SIGKILL);
    shipped::RunResult run;
    run.code = game.Wait(30s);
    run.out = game.out;
    run.err = game.err;
    EXPECT_EQ(run.code, 128 + SIGKILL) << "the game ended before it was killed:\n" << run.out << run.err;
    return run;
}

// From the title's question back to the board, and what the board shows then.
std::string ContinueFromTitle() {
    return "wait-scene Title 30\nwait " + kPrompt + "ContinueButton 20\nread-text " + kPrompt +
           "Message\npress " + kPrompt +
           "ContinueButton\nwait-scene Game 10\n"
           // The start banner goes before the board is tapped.
           "frames 40\nread game.resumed\nread erased\nread timeLeft\n"
           "read game.board\nread save.lives\n";
}

TEST(ResumeJourneyTest, AKilledStageComesBackAsItStoodWithoutGivingBackALifeOrTime) {
    Journey journey("resume", Backend::BuiltIn);
    journey.Seed({{"ItemStopSave", 1}}, {{"SaveData.StarDataKey", "3333333"}});

    // The stop held from stock, two pairs erased, a tile selected, then the pause: the clock stands while
    // the game is killed.
    const shipped::RunResult first =
        Killed(journey, "paused",
               "wait-scene Game 30\n" + kCloseTutorial + Press("Canvas/ItemBar/StopItem/Button", 20) +
                   Press("Canvas/ItemDialog/Frame/StockUsePattern/UseStockButton") + "seconds 1.5\n" +
                   steps::ErasePairs(2) +
                   "tap game.freePair.first\nframes 5\nback\nframes 10\nread erased\nread timeLeft\nread "
                   "game.board\n"
                   "read save.lives\nread save.stop\nread frame\nseconds 60\n",
               "frame=", {"--stage", "8"});
    EXPECT_EQ(Printed(first, "erased"), "4");
    EXPECT_EQ(Printed(first, "save.lives"), "4") << "the start spent a life";
    EXPECT_EQ(Printed(first, "save.stop"), "0");
    const std::string board = Printed(first, "game.board");
    EXPECT_NE(board.find('*'), std::string::npos) << "a tile is selected: " << board;

    // Taken up again: the same board, selection and time; the stop still holds the clock; no life spent.
    const shipped::RunResult second =
        Killed(journey, "running",
               ContinueFromTitle() +
                   "seconds 2\nread timeLeft\n"
                   // The kept selection and its partner: one more pair.
                   "tap game.freePair.second\nframes 5\nread erased\n"
                   // The stop runs out and the clock runs while the game is killed.
                   "seconds 10\nread timeLeft\nread frame\nseconds 45\n",
               "frame=");
    EXPECT_EQ(Printed(second, kPrompt + "Message"),
              "ステージ8の途中でゲームが終了しました。\\n続きから遊びますか？")
        << "read-text writes a line break as \\n";
    EXPECT_EQ(Printed(second, "game.resumed"), "true");
    EXPECT_EQ(PrintedAll(second, "erased"), (std::vector<std::string>{"4", "6"}));
    EXPECT_EQ(Printed(second, "game.board"), board);
    EXPECT_EQ(Printed(second, "save.lives"), "4") << "taking the stage up again spends no life";
    const std::vector<std::string> clock = PrintedAll(second, "timeLeft");
    ASSERT_EQ(clock.size(), 3u);
    EXPECT_EQ(clock[0], Printed(first, "timeLeft")) << "the clock stood still in the pause";
    EXPECT_EQ(clock[1], clock[0]) << "the stop still holds the clock";
    const double runningAtLastRead = std::stod(clock[2]);
    EXPECT_LT(runningAtLastRead, std::stod(clock[0])) << "the stop ran out and the clock went on";

    // Killed while the clock ran: it comes back at the whole second it had not passed, never later.
    const shipped::RunResult third = journey.Play(
        ContinueFromTitle() + steps::ErasePairs(kStageEightPairs - 3) +
        "wait Canvas/ResultDialog/Frame/SuccessButtons/StageSelectButton 30\nread result\nread save.lives\n"
        "quit\n");
    EXPECT_EQ(Printed(third, "erased"), "6");
    // The log says the time the board came back with, before the clock went on.
    const std::string taken = "tiles erased and ";
    const size_t at = third.err.find(taken);
    ASSERT_NE(at, std::string::npos) << third.err;
    const double resumed = std::stod(third.err.substr(at + taken.size()));
    EXPECT_LE(resumed, runningAtLastRead);
    EXPECT_EQ(resumed, std::trunc(resumed)) << "cut to the whole second";
    EXPECT_LE(std::stod(Printed(third, "timeLeft")), resumed);
    EXPECT_EQ(Printed(third, "result"), "clear");
    EXPECT_EQ(Printed(third, "save.lives"), "5") << "one life spent on the start, the clear's given back";
    EXPECT_EQ(journey.SavedString("StageSnapshot"), "") << "the stage has ended: nothing is kept";
    EXPECT_EQ(journey.ServerValue("SELECT group_concat(stage_id || ' ' || result || ' ' || use_item_3) FROM "
                                  "stage_history"),
              "8 0 1")
        << "one play of the stage, reported once, with the stop it used";

    // Nothing to ask about on the next start: the day's bonus, held back so far, comes instead.
    const shipped::RunResult fourth =
        journey.Play(steps::kFirstStartOfTheDay + steps::kToStageSelect + "read scene\nquit\n");
    EXPECT_EQ(Printed(fourth, "scene"), "StageSelect");
}

TEST(ResumeJourneyTest, AKeptBoardThatDoesNotReadOrFitIsDroppedWithoutAQuestion) {
    const std::pair<const char*, const char*> cases[] = {
        {"torn", "B1|8|0123"},
        {"other-stages", ""},  // filled below: a well-formed board of a stage layout this game lacks
    };
    for (const auto& [name, text] : cases) {
        Journey journey(std::string("dropped-") + name, Backend::BuiltIn);
        std::string kept = text;
        if (kept.empty()) {
            // A sealed board for stage 5 with a layout fingerprint no stage has.
            const std::string body =
                "B1|5|00000000000000ff|50.0000|0|1.0000|111|0|0|-1|0.0000|0.0000|0|0,0,0,0,0,0|"
                "0.1,0.1|";
            std::uint64_t hash = 0xcbf29ce484222325ULL;
            for (unsigned char c : body) hash = (hash ^ c) * 0x100000001b3ULL;
            char sum[20];
            std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(hash));
            kept = body + "|" + sum;
        }
        journey.Seed({}, {{"StageSnapshot", kept}});
        const shipped::RunResult run = journey.Play(steps::kFirstStartOfTheDay + steps::kToStageSelect +
                                                    "read scene\nread save.lives\nquit\n");
        EXPECT_EQ(Printed(run, "scene"), "StageSelect") << name;
        EXPECT_EQ(Printed(run, "save.lives"), "6") << name << ": the day's bonus, nothing else";
        EXPECT_NE(run.err.find("Resume: the kept board"), std::string::npos) << name << "\n" << run.err;
        EXPECT_EQ(journey.SavedString("StageSnapshot"), "") << name;
    }
}

}  // namespace
