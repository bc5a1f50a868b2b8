#pragma once

#include <chrono>

namespace eng {

// Where the engine reads real time from.
class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds since the clock was made.
    virtual double Now() const = 0;
};

// The wall clock.
class SteadyClock : public Clock {
  public:
    SteadyClock() : start_(std::chrono::steady_clock::now()) {}
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

  private:
    std::chrono::steady_clock::time_point start_;
};

// A clock that moves only when told, in exact steps: headless runs and tests.
class ManualClock : public Clock {
  public:
    double Now() const override { return now_; }
    void Advance(double seconds) { now_ += seconds; }

  private:
    double now_ = 0.0;
};

}  // namespace eng
