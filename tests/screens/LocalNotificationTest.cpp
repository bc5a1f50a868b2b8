/*
 * Checks which local reminders are queued when the game is paused or quit, and that resuming
 * clears them. Each test loads a scene with one controller, sets lives and notice options in an
 * in-memory preference store, triggers the pause or quit, and reads the queue of the desktop
 * scheduler. The scheduler, the preferences and the controller's initialized flag are shared with
 * the code under test, so they are put in place before the scene loads.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/data/DateTime.h"
#include "engine/data/MemoryPrefs.h"
#include "engine/data/Prefs.h"
#include "engine/platform/DesktopNotificationScheduler.h"
#include "save/SaveData.h"
#include "screens/LocalNotification.h"
#include "screens/LocalNotificationController.h"
#include "support/TestServices.h"
#include "uikit/Localization.h"

namespace {

// The controller in a scene of its own, with a fresh desktop scheduler.
class LocalNotificationTest : public ::testing::Test {
  protected:
    TestServices services;
    std::shared_ptr<eng::DesktopNotificationScheduler> scheduler =
        std::make_shared<eng::DesktopNotificationScheduler>();

    // The flag has to be clear before the scene loads: the channel is registered once while it is
    // unset, and the tests look for that channel in this test's scheduler.
    void SetUp() override {
        eng::Prefs::SetCurrent(std::make_shared<eng::MemoryPrefs>());
        services.set.notifications = scheduler;
        services.Install();
        LocalNotification::isInitialized = false;
        engine.scenes().Register("Notice", 40, [this] {
            controller = eng::Object::Create("Main")->AddComponent<LocalNotificationController>();
        });
        engine.scenes().LoadSceneNow("Notice");
        engine.Step(1.f / 30);
    }
    void TearDown() override { LocalNotification::isInitialized = false; }

    // Seconds from now to a notification's fire time.
    static double Delay(const eng::NotificationScheduler::Notification& n) {
        // The time is read at the check, after the scheduling, so callers allow two seconds of
        // difference.
        return (n.fireTime - eng::DateTime::Now()).TotalSeconds();
    }

    eng::ManualClock clock;
    eng::Engine engine{&clock};
    LocalNotificationController* controller = nullptr;
};

TEST_F(LocalNotificationTest, GoingAwaySchedulesTheRemindersThatApplyAndComingBackCancelsThem) {
    ASSERT_EQ(scheduler->channels().size(), 1u);
    EXPECT_EQ(scheduler->channels()[0].id, "ChannelId");
    struct Expected {
        std::string textKey;
        int badge;
    };
    struct Case {
        int lives;
        bool notice;
        bool debug;
        std::vector<Expected> expected;
    };
    const Case cases[] = {
        {2, true, false, {{"t120", 1}, {"t121", 2}}},
        {4, true, false, {{"t120", 1}, {"t121", 2}}},
        {5, true, false, {{"t121", 1}}},
        {5, true, true, {{"t120", 1}, {"t121", 2}}},
        {2, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("lives " + std::to_string(c.lives) + (c.notice ? "" : " notices off") +
                     (c.debug ? " debug" : ""));
        eng::Prefs::SetCurrent(std::make_shared<eng::MemoryPrefs>());
        // AddLife takes a difference: from five lives, the case with two adds -3.
        SaveData::AddLife(c.lives - SaveData::GetLife());  // the lives spent just now
        SaveData::SetNotice(c.notice);
        SaveData::SetNoticeReturnTime(3600);
        controller->isDebug = c.debug;
        engine.NotifyApplicationPause(true);
        const auto& scheduled = scheduler->scheduled();
        ASSERT_EQ(scheduled.size(), c.expected.size());
        for (size_t i = 0; i < scheduled.size(); ++i) {
            EXPECT_EQ(scheduled[i].title, Localization::GetText("t119"));
            EXPECT_EQ(scheduled[i].text, Localization::GetText(c.expected[i].textKey));
            EXPECT_EQ(scheduled[i].badge, c.expected[i].badge);
            EXPECT_EQ(scheduled[i].channelId, "ChannelId");
            EXPECT_EQ(scheduled[i].smallIcon, "icon_0");
            EXPECT_EQ(scheduled[i].largeIcon, "icon_1");
        }
        if (!scheduled.empty()) {
            const bool livesNotice = c.expected.size() == 2;
            double returnDelay = c.debug ? 10 : 3600;
            EXPECT_NEAR(Delay(scheduled.back()), returnDelay, 2.0);
            if (livesNotice && !c.debug) {
                // With 2 lives, the running recovery brings the third, then (4 - 2) * 1800 = 3600
                // seconds bring the fourth and fifth. With 4 lives only the running recovery
                // counts.
                const double full = SaveData::GetLifeRecoveryRestTime() + (4 - c.lives) * 1800.0;
                EXPECT_NEAR(Delay(scheduled.front()), full, 2.0) << "when the fifth life is back";
            }
            if (c.debug) EXPECT_NEAR(Delay(scheduled.front()), 5, 2.0);
        }
        // Resuming has to empty the queue, or the next case would count these reminders as its
        // own.
        engine.NotifyApplicationPause(false);
        EXPECT_TRUE(scheduler->scheduled().empty());
    }
}

TEST_F(LocalNotificationTest, QuittingSchedulesTheRemindersAndTheChannelIsRegisteredOncePerRun) {
    SaveData::SetLife(5);
    // The initialized flag outlives the scene, so the second controller adds no second channel.
    engine.scenes().LoadSceneNow("Notice");  // torn down without a quit
    engine.Step(1.f / 30);
    EXPECT_TRUE(scheduler->scheduled().empty());
    EXPECT_EQ(scheduler->channels().size(), 1u);
    eng::Application::Quit();
    // Destruction queues a reminder this time because a quit was requested first. Five lives need
    // no recovery notice, so the return reminder is the sole entry, 432000 seconds or five days
    // ahead.
    eng::Object::Destroy(controller->object());
    engine.Step(1.f / 30);
    // Reset ahead of the ASSERT, which leaves the test on failure and would let the quit flag
    // reach later tests.
    eng::Application::ResetQuit();
    ASSERT_EQ(scheduler->scheduled().size(), 1u);
    EXPECT_NEAR(Delay(scheduler->scheduled()[0]), 432000, 2.0);
}

}  // namespace
