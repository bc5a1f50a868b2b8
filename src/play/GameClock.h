#pragma once

#include <array>
#include <string>

// The stage's countdown: the remaining and the elapsed seconds, the stars the remaining time still
// keeps, the number shown, the gauge and the beeps of the last seconds. A stage without a time limit
// keeps a remaining time of -1 and never counts down.
class GameClock {
  public:
    static constexpr float gimmickTime = 3.0f;
    static constexpr float gaugeChahgeTime = 10.0f;
    static constexpr int countDownTime = 5;
    static constexpr float GaugeLength = 460.0f;

    // What one clock step asks of the screen.
    struct StepResult {
        std::string sound;    // a countdown beep to play, or empty
        bool timeUp = false;  // the time-up dialog opens now
    };

    float time = -1.0f;
    float clearTime = 0.0f;
    int oldDispTime = 0;
    // Held (true) or lost, for the first, second and third star.
    std::array<bool, 3> starHeld{true, true, true};
    std::string timeText = "-";
    float gaugeFill = 1.0f;
    bool lastSecondsLook = false;

    // Starts the clock at the stage's limit with every star held.
    void InitializeTime(int maxTime, int star3Time, int star2Time);
    // One frame while the clock may run; `stopped` while the stop item holds the remaining time.
    StepResult Step(float deltaTime, bool stopped);
    // A time-tile penalty. It never takes a limited stage below 0, so the time-up still follows.
    void Penalize(float seconds);
    // Sets the clock to a kept board's time, stars and seconds played, and shows it as a step would.
    void Resume(float timeLeft, const std::array<bool, 3>& stars, float playedSeconds);

    bool HasTimeLimit() const { return maxTime > 0; }
    int MaxTime() const { return maxTime; }
    // Where the second and third star markers sit along the gauge, in gauge units from its left.
    float Star2MarkerX() const;
    float Star3MarkerX() const;

  private:
    int maxTime = -1;
    int star3Time = 0;
    int star2Time = 0;
};
