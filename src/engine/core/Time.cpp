/*
 * Advances the clocks once per frame; negative deltas count as zero, so the summed times never run
 * backwards, and a changed time scale first counts in the next BeginFrame.
 */
#include "engine/core/Time.h"

namespace eng {

void Time::BeginFrame(float unscaledDelta, double realNow) {
    if (unscaledDelta < 0.f) unscaledDelta = 0.f;
    unscaledDeltaTime_ = unscaledDelta;
    deltaTime_ = unscaledDelta * timeScale_;
    unscaledTime_ += unscaledDelta;
    time_ += deltaTime_;
    realtime_ = realNow;
    ++frameCount_;
}

void Time::Reset() {
    deltaTime_ = 0.f;
    unscaledDeltaTime_ = 0.f;
    timeScale_ = 1.f;
    time_ = 0.0;
    unscaledTime_ = 0.0;
    realtime_ = 0.0;
    frameCount_ = 0;
}

}  // namespace eng
