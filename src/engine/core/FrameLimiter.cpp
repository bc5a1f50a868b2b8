#include "engine/core/FrameLimiter.h"

#include <thread>

namespace eng {

FrameLimiter::FrameLimiter() : last_(std::chrono::steady_clock::now()), next_(last_) {}

float FrameLimiter::Wait(int framesPerSecond) {
    using clock = std::chrono::steady_clock;
    if (framesPerSecond > 0) {
        auto period =
            std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
        next_ += period;
        auto now = clock::now();
        if (next_ > now) {
            std::this_thread::sleep_until(next_);
        } else if (now - next_ > period * 4) {
            // Fell far behind (a stall): start counting again from now instead of racing to catch up.
            next_ = now;
        }
    }
    auto now = clock::now();
    float elapsed = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    // A debugger stop or a suspended app must not become one giant time step.
    return elapsed > 0.25f ? 0.25f : elapsed;
}

}  // namespace eng
