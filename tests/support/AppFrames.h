#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "app/App.h"

// Runs the app's frames until the condition holds: at least `limit` frames, then on (with a short pause
// each) while the wall clock allows, since answers from the built-in backend take real time on a loaded
// machine. False when the condition never held.
inline bool FramesUntil(App& app, const std::function<bool()>& condition, int limit) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (int i = 0;; ++i) {
        if (condition()) return true;
        if (i >= limit && std::chrono::steady_clock::now() > deadline) return false;
        app.StepFrame();
        if (i >= limit) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
