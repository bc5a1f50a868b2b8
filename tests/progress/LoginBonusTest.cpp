/*
 * Feeds server date-times to the login bonus one at a time, steps the engine on a manual clock,
 * and reads the result from SaveData and the dialog's objects. The fixture builds a small title
 * scene over preferences held in memory, so each test starts with no bonus taken. ServerTime hands
 * over a date and runs the frame in which the manager's day test acts. A shown bonus has to be
 * closed before the next date, or Showing() would still report the old dialog. The video and
 * developer-button tests then call the manager directly on top of that state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/data/MemoryPrefs.h"
#include "engine/data/Prefs.h"
#include "engine/data/ScopedNowOverride.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "play/GameController.h"
#include "progress/DiamondConfirm.h"
#include "progress/LoginBonusIcon.h"
#include "progress/LoginBonusManager.h"
#include "save/SaveData.h"
#include "uikit/DialogOpenClose.h"

namespace {

// The title's login bonus with the diamond confirmation, fed server date-times as the app-information
// reply delivers them.
class LoginBonusTest : public ::testing::Test {
  protected:
    eng::ManualClock clock;
    eng::Engine engine{&clock};
    // Fixes the device date for the fixture's lifetime. The developer-button test depends on it,
    // since it expects exactly this day to be stored.
    eng::ScopedNowOverride now{eng::DateTime(2026, 3, 1, 12, 0, 0)};
    // Filled in by the scene builder, so it is null until SetUp has loaded the title.
    LoginBonusManager* manager = nullptr;

    void SetUp() override {
        // New preferences go in before the scene is built, so the manager never sees counts or
        // dates from another test.
        eng::Prefs::SetCurrent(std::make_shared<eng::MemoryPrefs>());
        eng::Canvas::SetScreenSize({720, 1280});
        // The flag is static and outlives the fixture, so it is cleared on both sides of every
        // test.
        LoginBonusManager::LoginFlg = false;
        engine.scenes().Register("Title", 30, [this] {
            eng::Object* canvas = eng::Object::Create("Canvas");
            canvas->AddComponent<eng::Canvas>();
            manager = LoginBonusManager::Create(canvas);
            DiamondConfirm::Create(canvas);
        });
        engine.scenes().LoadSceneNow("Title");
        engine.Run(1);
        // No title screen runs in this scene to open the gate, so it is opened by hand. While it
        // is false a delivered date only waits.
        manager->canOpen = true;
    }
    void TearDown() override { LoginBonusManager::LoginFlg = false; }

    // The server's clock arrives and the next frame runs the day test.
    void ServerTime(eng::DateTime time) {
        LoginBonusManager::SetServerTime(time);
        engine.Run(1);
    }
    void CloseBonusDialog() {
        manager->LoginBonusDialog->Close();
        // Gives the closing time to finish. The table test relies on it: a same-day step expects
        // Showing() to be false right after a step that opened the dialog.
        engine.Run(40);
    }
    bool Showing() const { return manager->LoginBonusDialog->object()->activeSelf(); }
    // An empty reference counts as inactive, so a missing object fails an expectation instead of
    // crashing the test.
    static bool Active(const eng::Ref<eng::Object>& object) { return object && object->activeSelf(); }
};

TEST_F(LoginBonusTest, FirstBonusGivesTheFirstDaysLifeAndShowsTheStrip) {
    const int lives = SaveData::GetLife();
    ServerTime(eng::DateTime(2026, 3, 1, 9, 15, 0));
    EXPECT_EQ(SaveData::FirstLoginAction(), 1);
    EXPECT_EQ(SaveData::TotalLogin(), 1);
    EXPECT_EQ(SaveData::ContinuousLogin(), 1);
    // Only the day is stored: 09:15 becomes midnight, so a later hour of the same day cannot count
    // as a new one.
    EXPECT_EQ(SaveData::LoginBonusGetDate(), eng::DateTime(2026, 3, 1));
    EXPECT_EQ(SaveData::GetLife(), lives + 1) << "bonus lives may go above the maximum";
    ASSERT_TRUE(Showing());
    EXPECT_EQ(manager->totalText->text, "通算ログイン 1日目");
    EXPECT_EQ(manager->numTexts.at(0)->text, "+1");
    EXPECT_EQ(manager->itemImages.at(0)->sprite, "Art/UI/GiftLife");
    EXPECT_EQ(manager->bonusCoin.at(6)->numText->text, "x5");
    EXPECT_EQ(manager->bonusCoin.at(6)->giftImage->sprite, "Art/UI/GiftDiamond");
}

// One player's logins in order, each with what it must leave behind.
struct LoginStep {
    eng::DateTime serverTime;
    // Both login counts are running totals after the step, while the two gains below are
    // differences across this step alone.
    int totalLogin;
    int continuousLogin;
    int lifeGain;
    int diamondGain;
    bool dialogShown;
};

TEST_F(LoginBonusTest, EachServerDayAdvancesTheStripOnceWhateverTheGaps) {
    using DT = eng::DateTime;
    // The order matters, as each step starts from what the one before it saved. The gift follows
    // the total, not the unbroken run: totals 1 to 7 are strip days 1 to 7, total 8 is day 1
    // again, so total 10 is day 3 and gives two diamonds just as total 3 did.
    const LoginStep steps[] = {
        {DT(2026, 3, 1, 23, 59, 0), 1, 1, 1, 0, true},  // first bonus: strip day 1, one life
        {DT(2026, 3, 1, 0, 1, 0), 1, 1, 0, 0, false},   // same day, earlier hour: nothing
        {DT(2026, 3, 2, 0, 0, 1), 2, 2, 0, 1, true},    // next day: one diamond
        {DT(2026, 3, 2, 18, 0, 0), 2, 2, 0, 0, false},  // same day again: nothing
        {DT(2026, 3, 4, 8, 0, 0), 3, 1, 0, 2, true},    // a missed day resets the run, strip goes on
        {DT(2026, 3, 3, 8, 0, 0), 3, 1, 0, 0, false},   // clock set back: nothing
        {DT(2026, 3, 5, 8, 0, 0), 4, 2, 2, 0, true},    // strip day 4: two lives
        {DT(2026, 3, 6, 8, 0, 0), 5, 3, 0, 1, true},    {DT(2026, 3, 7, 8, 0, 0), 6, 4, 0, 1, true},
        {DT(2026, 3, 8, 8, 0, 0), 7, 5, 0, 5, true},     // strip day 7: five diamonds
        {DT(2026, 3, 20, 8, 0, 0), 8, 1, 1, 0, true},    // the eighth bonus is strip day 1 again
        {DT(2026, 12, 31, 23, 0, 0), 9, 1, 0, 1, true},  // a year end and a month end
        {DT(2027, 1, 1, 0, 0, 0), 10, 2, 0, 2, true},
    };
    for (const LoginStep& step : steps) {
        SCOPED_TRACE(step.serverTime.ToString());
        const int lives = SaveData::GetLife();
        const int diamonds = SaveData::Diamond();
        ServerTime(step.serverTime);
        EXPECT_EQ(SaveData::TotalLogin(), step.totalLogin);
        EXPECT_EQ(SaveData::ContinuousLogin(), step.continuousLogin);
        EXPECT_EQ(SaveData::GetLife() - lives, step.lifeGain);
        EXPECT_EQ(SaveData::Diamond() - diamonds, step.diamondGain);
        EXPECT_EQ(Showing(), step.dialogShown);
        if (Showing()) CloseBonusDialog();
    }
}

TEST_F(LoginBonusTest, NoTestRunsBeforeTheTitleIsReadyOrWithoutAServerTime) {
    manager->canOpen = false;
    ServerTime(eng::DateTime(2026, 3, 1, 9, 0, 0));
    EXPECT_EQ(SaveData::TotalLogin(), 0) << "waits for the title";
    // An empty date must not push out the one already waiting. The count can reach 1 below only
    // because 1 March is still held.
    ServerTime(eng::DateTime::MinValue());
    manager->canOpen = true;
    engine.Run(1);
    EXPECT_EQ(SaveData::TotalLogin(), 1) << "the waiting date-time is used once the title is ready";
    SaveData::SetFirstLoginAction(1);
    ServerTime(eng::DateTime::MinValue());
    engine.Run(1);
    EXPECT_EQ(SaveData::TotalLogin(), 1) << "no parsable server time, no test";
}

TEST_F(LoginBonusTest, TodaysEggHatchesASecondAfterTheCheck) {
    ServerTime(eng::DateTime(2026, 3, 1, 9, 0, 0));
    // The first day has to be taken and closed so that the second date leaves one past icon at
    // index 0, today's at 1 and coming ones from 2.
    CloseBonusDialog();
    ServerTime(eng::DateTime(2026, 3, 2, 9, 0, 0));
    LoginBonusIcon* past = manager->bonusCoin.at(0).Get();
    LoginBonusIcon* today = manager->bonusCoin.at(1).Get();
    LoginBonusIcon* later = manager->bonusCoin.at(2).Get();
    EXPECT_TRUE(Active(past->egg3));
    EXPECT_FALSE(Active(past->coinParent));
    EXPECT_TRUE(Active(today->coinParent));
    EXPECT_FALSE(Active(today->egg2));
    EXPECT_FALSE(Active(later->egg3));
    EXPECT_TRUE(Active(later->coinParent));
    EXPECT_EQ(manager->nowIcon.Get(), today);
    // Long enough to pass the delay but not the whole hatching: today's icon has reached egg2 and
    // is not yet at egg3, the look of a past day.
    engine.Run(35);
    EXPECT_TRUE(Active(today->egg2));
    EXPECT_FALSE(Active(today->egg3));
}

// Where the strip stands, the gift the video repeats and how it is reported.
struct VideoCase {
    // The login count before the server date arrives, so the gift is that of the next strip day: 6
    // leads to day 7 with five diamonds, 3 to day 4 with two lives.
    int totalLoginBefore;
    int lifeGain;
    int diamondGain;
    // Null means that no diamond change may be reported at all, as for a gift of lives.
    const char* diamondReport;
};

TEST_F(LoginBonusTest, AWatchedVideoGivesTodaysGiftOnceMore) {
    const VideoCase cases[] = {
        {6, 0, 5, "Post type_name : ログボ動画\nPost type_id : 3\nPost add_num : 5"},
        {3, 2, 0, nullptr},
    };
    int day = 1;
    for (const VideoCase& video : cases) {
        SCOPED_TRACE(video.totalLoginBefore);
        SaveData::SetFirstLoginAction(1);
        SaveData::SetTotalLogin(video.totalLoginBefore);
        // The last bonus is dated one day before the server time, so every case earns a normal
        // bonus first. Adding 2 to the day keeps the cases apart: 1 to 2 April, then 3 to 4 April.
        SaveData::SetLoginBonusGetDate(eng::DateTime(2026, 4, day));
        ServerTime(eng::DateTime(2026, 4, day + 1, 10, 0, 0));
        day += 2;
        // Read after the normal bonus was given, so the differences below hold the video's gift
        // alone.
        const int lives = SaveData::GetLife();
        const int diamonds = SaveData::Diamond();

        eng::LogCapture log;
        manager->VideoButton();
        engine.Run(1);
        EXPECT_EQ(SaveData::Diamond(), diamonds) << "a video that was not watched gives nothing";

        // Calls the reward step directly in place of a finished video. It only leaves the gift
        // pending, and the frame after it pays out.
        manager->GetItem();
        EXPECT_EQ(SaveData::Diamond(), diamonds) << "the reward is applied in the next frame";
        engine.Run(1);
        EXPECT_EQ(SaveData::GetLife() - lives, video.lifeGain);
        EXPECT_EQ(SaveData::Diamond() - diamonds, video.diamondGain);
        if (video.diamondReport)
            EXPECT_TRUE(log.Contains(video.diamondReport));
        else
            EXPECT_FALSE(log.Contains("/History/InsertDiamond"));
        EXPECT_TRUE(log.Contains("コインゲット"));
        EXPECT_TRUE(manager->hintSucessDialog->object()->activeSelf());
        EXPECT_FALSE(Active(manager->hintSelectDialog));
        engine.Run(1);
        EXPECT_EQ(SaveData::Diamond() - diamonds, video.diamondGain) << "given once";
        manager->hintSucessDialog->Close();
        CloseBonusDialog();
    }
}

TEST_F(LoginBonusTest, TheDeveloperButtonRepeatsTheFirstBonusOnTheDeviceClock) {
    ServerTime(eng::DateTime(2026, 3, 1, 9, 0, 0));
    CloseBonusDialog();
    // No frame is run after this call, so the bonus must be given at once. The total goes from 1
    // to 2 although 1 March was already taken, so the once-a-day rule does not apply here.
    manager->LoginBonusDebug();
    EXPECT_EQ(SaveData::TotalLogin(), 2);
    EXPECT_EQ(SaveData::LoginBonusGetDate(), eng::DateTime(2026, 3, 1));
}

}  // namespace
