#pragma once

namespace eng {

// App-wide settings the game sets and the app loop reads: the frame rate target and quitting.
class Application {
  public:
    static int targetFrameRate() { return targetFrameRate_; }
    // 0 or less: as fast as the platform allows.
    static void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    static void ResetQuit() { quitRequested_ = false; }

  private:
    static inline int targetFrameRate_ = 30;
    static inline bool quitRequested_ = false;
};

}  // namespace eng
