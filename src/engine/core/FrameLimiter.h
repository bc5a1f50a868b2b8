#pragma once

#include <chrono>

namespace eng {

// Holds a loop to a frame rate: Wait() sleeps until the next frame is due and returns the seconds since
// the previous frame began.
class FrameLimiter {
  public:
    FrameLimiter();
    float Wait(int framesPerSecond);

  private:
    std::chrono::steady_clock::time_point last_;
    std::chrono::steady_clock::time_point next_;
};

}  // namespace eng
