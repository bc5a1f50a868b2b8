/*
 * Checks the stage clock and the board framing as plain calculations, with no engine or scene.
 * Each clock test sets the limit and the two star thresholds with InitializeTime, moves time on
 * with Step, then reads the clock's fields and the step's result. Step accepts a span of any
 * length, so some tests jump straight to the moment of interest, while RunOut goes frame by frame
 * to catch each beep.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/BoardFraming.h"
#include "play/GameClock.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;

// Runs the clock until it reports the time-up (or a bound), collecting the beeps with the number
// shown when each sounded.
std::vector<std::pair<std::string, std::string>> RunOut(GameClock& clock, float seconds) {
    std::vector<std::pair<std::string, std::string>> beeps;
    // The 90 extra frames give three seconds of slack for rounding in the summed frame times, and
    // the bound ends the loop even if the time-up is never reported. For 8 seconds that is at most
    // 330 frames.
    for (int frame = 0; frame < static_cast<int>(seconds * 30) + 90; ++frame) {
        GameClock::StepResult step = clock.Step(kFrame, false);
        if (!step.sound.empty()) beeps.emplace_back(step.sound, clock.timeText);
        if (step.timeUp) break;
    }
    return beeps;
}

}  // namespace

TEST(GameClockTest, LastFiveSecondsBeepOnceEachThenTheEndSound) {
    GameClock clock;
    clock.InitializeTime(8, 4, 2);
    auto beeps = RunOut(clock, 8);
    // Starting from 8, the numbers 7 and 6 pass in silence; the first beep belongs to 5 and the
    // end sound to 0.
    std::vector<std::pair<std::string, std::string>> expected = {
        {"SE_timecountdown1", "5"}, {"SE_timecountdown1", "4"}, {"SE_timecountdown1", "3"},
        {"SE_timecountdown1", "2"}, {"SE_timecountdown1", "1"}, {"SE_timecountdown2", "0"}};
    EXPECT_EQ(beeps, expected);
    EXPECT_EQ(clock.timeText, "0");
    EXPECT_EQ(clock.starHeld, (std::array<bool, 3>{false, false, false}));
    // Once the time is up the clock only counts the elapsed time.
    const float left = clock.time;
    EXPECT_FALSE(clock.Step(kFrame, false).timeUp);
    EXPECT_EQ(clock.time, left);
}

TEST(GameClockTest, StarsFollowTheWholeSecondsLeft) {
    struct Case {
        float left;
        std::array<bool, 3> held;
    };
    // Thresholds 24 (three stars) and 16 (two stars) of a 56-second stage.
    const Case cases[] = {{24.5f, {true, true, true}},
                          {23.9f, {true, true, false}},
                          {16.0f, {true, true, false}},
                          {15.5f, {true, false, false}},
                          {0.5f, {true, false, false}}};
    for (const Case& c : cases) {
        GameClock clock;
        clock.InitializeTime(56, 24, 16);
        // One long step lands on the wanted remainder. The fraction is dropped before the
        // comparison: 24.5 counts as 24 and keeps the third star, 23.9 counts as 23 and loses it,
        // and exactly 16 still holds the second.
        clock.Step(56.0f - c.left, false);
        EXPECT_EQ(clock.starHeld, c.held) << c.left << " s left";
    }
}

TEST(GameClockTest, NoLimitShowsADashAndNeverCountsDown) {
    GameClock clock;
    clock.InitializeTime(-1, 400, 200);
    EXPECT_EQ(clock.timeText, "-");
    // 3000 frames at 30 a second make the 100 seconds that clearTime must have gathered below.
    for (int i = 0; i < 3000; ++i) {
        GameClock::StepResult step = clock.Step(kFrame, false);
        ASSERT_TRUE(step.sound.empty());
        ASSERT_FALSE(step.timeUp);
    }
    EXPECT_EQ(clock.time, -1.0f);
    EXPECT_EQ(clock.timeText, "-");
    EXPECT_EQ(clock.starHeld, (std::array<bool, 3>{true, true, true}));
    EXPECT_NEAR(clock.clearTime, 100.0f, 0.01f);
    // A time tile on such a stage takes nothing.
    clock.Penalize(3.0f);
    EXPECT_EQ(clock.time, -1.0f);
}

TEST(GameClockTest, StopHoldsTheRemainingTimeButNotTheElapsedTime) {
    GameClock clock;
    clock.InitializeTime(60, 26, 16);
    clock.Step(1.0f, true);
    EXPECT_EQ(clock.time, 60.0f);
    EXPECT_EQ(clock.clearTime, 1.0f);
}

TEST(GameClockTest, PenaltyThatCrossesZeroStillEndsInTheTimeUp) {
    GameClock clock;
    clock.InitializeTime(60, 26, 16);
    // Leaves 2 seconds, so a penalty of 3 would give -1. The clock holds at 0 instead, and the
    // next Step must still report the end or the stage would never finish.
    clock.Step(58.0f, false);
    clock.Penalize(3.0f);
    EXPECT_EQ(clock.time, 0.0f);
    EXPECT_TRUE(clock.Step(kFrame, false).timeUp);
}

TEST(GameClockTest, GaugeAndMarkers) {
    GameClock clock;
    clock.InitializeTime(100, 40, 20);
    // A marker sits at its threshold's share of 460: 20 / 100 * 460 = 92 and 40 / 100 * 460 = 184.
    EXPECT_FLOAT_EQ(clock.Star2MarkerX(), 92.0f);
    EXPECT_FLOAT_EQ(clock.Star3MarkerX(), 184.0f);
    clock.Step(50.0f, false);
    EXPECT_FLOAT_EQ(clock.gaugeFill, 0.5f);
    EXPECT_FALSE(clock.lastSecondsLook);
    // 9.5 seconds are left now, against 50 before, so the look changes somewhere between the two.
    clock.Step(40.5f, false);
    EXPECT_TRUE(clock.lastSecondsLook);

    GameClock unlimited;
    unlimited.InitializeTime(-1, 400, 200);
    // Without a limit the order turns round: the two-star marker lies beyond the three-star one.
    EXPECT_FLOAT_EQ(unlimited.Star2MarkerX(), 460.0f);
    EXPECT_FLOAT_EQ(unlimited.Star3MarkerX(), 230.0f);
}

TEST(BoardFramingTest, ScaleAndCameraDistance) {
    struct ScaleCase {
        int extent;
        float scale;
    };
    // Extent 5 still has full size, and each one more takes off 0.05: 9 gives 1 - 4 * 0.05 = 0.8.
    for (ScaleCase c : {ScaleCase{0, 1.0f}, {5, 1.0f}, {6, 0.95f}, {7, 0.9f}, {8, 0.85f}, {9, 0.8f}}) {
        EXPECT_FLOAT_EQ(BoardFraming::ScaleFor(c.extent), c.scale) << c.extent;
    }
    struct RowCase {
        int smallest, largest;
        float distance;
    };
    // Either end of the row range can shorten the distance: from 5-13 at 2.0, one row more at the
    // low end (4-13) or at the high end (5-14) gives 1.71.
    for (RowCase c : {RowCase{5, 13, 2.0f},
                      {0, 10, 1.0f},
                      {4, 18, 1.0f},
                      {2, 10, 1.1f},
                      {4, 16, 1.1f},
                      {4, 13, 1.71f},
                      {5, 14, 1.71f}}) {
        EXPECT_FLOAT_EQ(BoardFraming::CameraDistance(c.smallest, c.largest), c.distance)
            << c.smallest << "-" << c.largest;
    }
}
