/*
 * These tests move a fixed clock past a first measured login and count the analytics events that
 * come out. The measurement keeps its first time and its finish mark in the current prefs, so each
 * test installs empty ones before measuring.
 */
#include "online/ContinuousMeasurement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/data/MemoryPrefs.h"
#include "engine/data/Prefs.h"
#include "engine/data/ScopedNowOverride.h"
#include "support/TestServices.h"

namespace {

int EventsNamed(const TestServices& services, const std::string& name) {
    const auto& events = services.analytics->events;
    return static_cast<int>(std::count(events.begin(), events.end(), name));
}

// The return event goes out once, at the first login 8 to 32 hours after the first measured one.
TEST(ContinuousMeasurementTest, TheReturnEventGoesOutOnceInsideItsWindow) {
    // The expected number of events doubles as the expected finish mark, since the mark is set
    // just when the event goes out.
    struct Case {
        const char* name;
        std::vector<double> loginHours;  // after the first login
        int events;
    };
    const Case cases[] = {
        {"7 hours later: too early", {7}, 0},  {"9 hours later", {9}, 1},
        {"exactly 8 hours later", {8}, 1},     {"exactly 32 hours later", {32}, 1},
        {"33 hours later: too late", {33}, 0}, {"early, then inside, then inside again", {7, 9, 10}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Prefs::SetCurrent(std::make_shared<eng::MemoryPrefs>());
        TestServices services;
        const eng::DateTime first(2026, 3, 1, 20, 15, 0);
        eng::ScopedNowOverride now(first);
        // The whole numbers are hours: the window opens after 8 and lasts 24, so it ends at 8 + 24
        // = 32, both ends included. A new object measures each login, so what it knows can only
        // come from the prefs. Without a save key of its own, the event name is the key's prefix.
        ContinuousMeasurement(8, 24, "Login_8_24", std::nullopt).Measure();
        EXPECT_EQ(eng::Prefs::Current().GetString("Login_8_24.FirstTime"), first.ToString());
        for (double hours : c.loginHours) {
            now.Set(first.AddHours(hours));
            ContinuousMeasurement(8, 24, "Login_8_24", std::nullopt).Measure();
        }
        // For logins after 7, 9 and 10 hours, the first is too early, the second sends the event
        // and the third finds it already sent: 1 in all.
        EXPECT_EQ(EventsNamed(services, "Login_8_24"), c.events);
        EXPECT_EQ(eng::Prefs::Current().GetInt("Login_8_24.IsFinish", 0), c.events);
    }
}

TEST(ContinuousMeasurementTest, AnOwnSaveKeyAndDeleteStartOver) {
    eng::Prefs::SetCurrent(std::make_shared<eng::MemoryPrefs>());
    TestServices services;
    eng::ScopedNowOverride now(eng::DateTime(2026, 3, 1, 8, 0, 0));
    // Given as doubles, the times are seconds: the window runs from 10 to 15, and the login after
    // 12 falls inside. The save key replaces the event name in the prefs keys but not in the
    // event.
    ContinuousMeasurement measurement(10.0, 5.0, "Back", std::string("Mine"));
    measurement.Measure();
    now.AdvanceSeconds(12);
    measurement.Measure();
    EXPECT_EQ(EventsNamed(services, "Back"), 1);
    EXPECT_EQ(eng::Prefs::Current().GetInt("Mine.IsFinish", 0), 1);
    measurement.Delete();
    EXPECT_FALSE(eng::Prefs::Current().HasKey("Mine.IsFinish"));
    EXPECT_FALSE(eng::Prefs::Current().HasKey("Mine.FirstTime"));
}

}  // namespace
