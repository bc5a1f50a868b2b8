/*
 * Counts a stage's time down and works out the stars, the shown number, the gauge and the beeps
 * from it. InitializeTime or Resume sets the state, then Step advances it frame by frame and
 * returns the sound and the time-up for the caller to act on.
 */
#include "play/GameClock.h"

#include <algorithm>
#include <cmath>

void GameClock::InitializeTime(int limit, int star3, int star2) {
    maxTime = limit;
    star3Time = star3;
    star2Time = star2;
    time = static_cast<float>(limit);
    gaugeFill = 1.0f;
    starHeld = {true, true, true};
    lastSecondsLook = false;
    timeText = HasTimeLimit() ? std::to_string(limit) : "-";
    oldDispTime = HasTimeLimit() ? limit : 0;
}

float GameClock::Star2MarkerX() const {
    // With a limit of 100 and a star time of 40 the marker sits at 184 of 460.
    return HasTimeLimit() ? static_cast<float>(star2Time) / maxTime * GaugeLength : GaugeLength;
}

float GameClock::Star3MarkerX() const {
    return HasTimeLimit() ? static_cast<float>(star3Time) / maxTime * GaugeLength : GaugeLength / 2;
}

GameClock::StepResult GameClock::Step(float deltaTime, bool stopped) {
    StepResult result;
    clearTime += deltaTime;
    // Played time has already been added, so it also runs while stopped or without a limit. A time
    // of exactly 0 goes on, which lets a penalty that took everything lead to the time-up.
    if (time < 0.0f || stopped) return result;

    time -= deltaTime;
    const int whole = static_cast<int>(std::trunc(time));
    if (whole < star3Time) starHeld[2] = false;
    if (whole < star2Time) starHeld[1] = false;

    // Rounds up for show: 9.3 seconds left reads 10.
    int shown = whole + 1;
    if (time <= 0.0f) {
        starHeld[0] = false;
        shown = 0;
        result.timeUp = true;
    }
    shown = std::max(shown, 0);
    timeText = std::to_string(shown);

    gaugeFill = HasTimeLimit() ? std::clamp(time / maxTime, 0.0f, 1.0f) : 1.0f;
    lastSecondsLook = time <= gaugeChahgeTime;

    // Beeps only when the number falls by exactly one, so 6 to 5 sounds but a penalty's jump from
    // 8 to 3 is silent.
    if (shown == oldDispTime - 1) {
        if (shown == 0) {
            result.sound = "SE_timecountdown2";
        } else if (shown <= countDownTime) {
            result.sound = "SE_timecountdown1";
        }
    }
    oldDispTime = shown;
    return result;
}

void GameClock::Penalize(float seconds) {
    if (time < 0.0f) return;  // no limit: nothing to take
    time = std::max(0.0f, time - seconds);
}

void GameClock::Resume(float timeLeft, const std::array<bool, 3>& stars, float playedSeconds) {
    time = timeLeft;
    starHeld = stars;
    clearTime = playedSeconds;
    if (!HasTimeLimit()) return;
    const int shown = time <= 0.0f ? 0 : static_cast<int>(std::trunc(time)) + 1;
    timeText = std::to_string(shown);
    gaugeFill = std::clamp(time / maxTime, 0.0f, 1.0f);
    lastSecondsLook = time <= gaugeChahgeTime;
    // The next beep then waits for the number to drop below the one now shown.
    oldDispTime = shown;
}
