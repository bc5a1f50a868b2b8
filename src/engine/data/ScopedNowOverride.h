#pragma once

#include <optional>

#include "engine/data/DateTime.h"

namespace eng {

// Fixes DateTime::Now() for as long as it lives and puts the previous clock back afterwards; tests move
// "now" on with Advance().
class ScopedNowOverride {
  public:
    explicit ScopedNowOverride(DateTime now) : previous_(DateTime::NowOverride()) {
        DateTime::SetNowOverride(now);
    }
    ~ScopedNowOverride() { DateTime::SetNowOverride(previous_); }
    ScopedNowOverride(const ScopedNowOverride&) = delete;
    ScopedNowOverride& operator=(const ScopedNowOverride&) = delete;

    void Set(DateTime now) { DateTime::SetNowOverride(now); }
    void Advance(TimeSpan span) { DateTime::AdvanceNow(span); }
    void AdvanceSeconds(double seconds) { Advance(TimeSpan::FromSeconds(seconds)); }

  private:
    std::optional<DateTime> previous_;
};

}  // namespace eng
