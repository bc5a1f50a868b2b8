#pragma once

namespace eng {

// Frame time as game code reads it: scaled time stops when the time scale is 0, unscaled and real
// time do not. The engine advances it once per frame; tests drive it through a manual clock.
class Time {
  public:
    static float deltaTime() { return deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0.f ? 0.f : scale; }
    // Scaled seconds since the start.
    static double time() { return time_; }
    static double unscaledTime() { return unscaledTime_; }
    // Seconds since the start on the engine's clock (the wall clock in a window, the sum of the
    // fixed steps in a headless run).
    static double realtimeSinceStartup() { return realtime_; }
    // Frames begun so far: 0 before the first frame, 1 during the first.
    static int frameCount() { return frameCount_; }

    // Engine side: begin a frame that lasted unscaledDelta seconds, at clock reading realNow.
    static void BeginFrame(float unscaledDelta, double realNow);
    static void Reset();

  private:
    static inline float deltaTime_ = 0.f;
    static inline float unscaledDeltaTime_ = 0.f;
    static inline float timeScale_ = 1.f;
    static inline double time_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline double realtime_ = 0.0;
    static inline int frameCount_ = 0;
};

}  // namespace eng
