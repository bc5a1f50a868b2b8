/*
 * Runs the app from start to end with autoplay and checks the JSON summary it gives. The launch
 * options leave static switches of GameController set, so they are turned off after each run. A
 * fixed seed goes with each stage, so a failing stage can be run again with the same number.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "board/StageData.h"
#include "engine/core/NamedValues.h"
#include "play/GameController.h"

namespace {

// Runs the whole app headless as `--headless --stage N --debug --autoplay` would and returns its
// summary line.
nlohmann::json Autoplay(int stage, uint64_t seed) {
    LaunchOptions options;
    options.headless = true;
    options.stage = stage;
    options.debug = true;
    options.autoplay = true;
    options.seed = seed;
    App app(options);
    EXPECT_TRUE(app.Start()) << app.error();
    app.Run();
    nlohmann::json summary = nlohmann::json::parse(app.Summary());
    // Cleared after the summary is taken, so names registered by this run do not reach the next
    // one.
    eng::NamedValues::Clear();
    return summary;
}

class AutoplayScenarioTest : public ::testing::TestWithParam<int> {
  protected:
    void TearDown() override {
        GameController::DebugMode = false;
        GameController::DebugClearDefault = false;
        GameController::QuitWhenEnded = false;
    }
};

// The first stage, the first of each gimmick, a few from the middle and the last.
INSTANTIATE_TEST_SUITE_P(SampleStages, AutoplayScenarioTest,
                         ::testing::Values(1, 2, 3, 21, 36, 52, 100, 150, 200));

TEST_P(AutoplayScenarioTest, ClearsTheStage) {
    const int stage = GetParam();
    // A shorter stage table skips the high numbers instead of failing them.
    if (StageData::STAGE_MAX() < stage)
        GTEST_SKIP() << "the stage table has " << StageData::STAGE_MAX() << " stages";
    // Stage 21 runs with seed 1021.
    nlohmann::json summary = Autoplay(stage, 1000 + static_cast<uint64_t>(stage));
    EXPECT_EQ(summary["scene"], "Game");
    EXPECT_EQ(summary["stopped"], "quit");
    EXPECT_EQ(summary["stage"], stage);
    EXPECT_EQ(summary["result"], "clear") << summary.dump();
    EXPECT_GE(summary["thinkCount"].get<int>(), 1);
    EXPECT_GT(summary["erased"].get<int>(), 0);
    EXPECT_TRUE(summary.contains("timeLeft"));
}

TEST(AutoplayScenarioErrors, AStageOutsideTheTableEndsTheRunWithAnError) {
    // The first number past the end of the table.
    nlohmann::json summary = Autoplay(StageData::STAGE_MAX() + 1, 7);
    EXPECT_EQ(summary["result"], "error");
    EXPECT_EQ(summary["stopped"], "quit");
    // A plain TEST has no TearDown, so the switches are put back here.
    GameController::DebugMode = false;
    GameController::DebugClearDefault = false;
    GameController::QuitWhenEnded = false;
}

}  // namespace
