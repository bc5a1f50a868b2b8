/*
 * Checks the dialog that offers a link at a given spot of the game. The fixture builds a manager
 * for spot 3 and sets a list with one matching entry; DefaultSet then judges the list, shows the
 * dialog if an entry applies and tells the listener the outcome. Declining leaves the entry
 * eligible, while following the link ends it. The list is shared through a static pointer, so it
 * is set before each test and released afterwards.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/data/MemoryPrefs.h"
#include "engine/data/Prefs.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "online/Incentive.h"
#include "screens/IncentiveEventBase.h"
#include "screens/IncentiveManager2.h"
#include "support/TestServices.h"
#include "uikit/DialogOpenClose.h"

namespace {

// A spot's prompt dialog over a prompt list set by the test.
class IncentiveManagerTest : public ::testing::Test {
  protected:
    TestServices services;

    void SetUp() override {
        eng::Prefs::SetCurrent(std::make_shared<eng::MemoryPrefs>());
        services.FixDevice({.systemLanguage = "Japanese"});
        engine.scenes().Register("Incentive", 42, [this] {
            eng::Object* canvas = eng::Object::Create("Canvas");
            canvas->AddComponent<eng::Canvas>();
            // The spot number has to match the entry's spot below for the entry to be offered.
            manager = IncentiveManager2::Create(canvas, 3);
            listener = canvas->AddComponent<Orrin::IncentiveEventBase>();
            // The listener is added to the manager's list by hand, so the tests can read the last
            // judgement.
            manager->_incentiveEventList.push_back(listener);
        });
        engine.scenes().LoadSceneNow("Incentive");
        engine.Step(1.f / 30);
        Orrin::IncentiveDto entry;
        entry.id = 4;
        entry.spot = 3;
        entry.active = true;
        entry.last = true;
        entry.title = "New stages";
        entry.message = "Try them";
        entry.textOk = "Go";
        entry.textNg = "Later";
        entry.url = "https://example.test/news";
        auto incentive = std::make_shared<Orrin::Incentive>();
        incentive->SetList({entry});
        // DefaultIncentive gives back a reference to the shared pointer itself, so assigning here
        // replaces the list that the manager consults when it judges.
        Orrin::Incentive::DefaultIncentive() = incentive;
    }
    void TearDown() override { Orrin::Incentive::DefaultIncentive().reset(); }
    bool Shown() const { return manager->incentiveDialog->object()->activeSelf(); }
    // Sixty steps of a thirtieth make two seconds of engine time, enough for the closing dialog to
    // become inactive.
    void Settle() {
        for (int i = 0; i < 60; ++i) engine.Step(1.f / 30);
    }

    eng::ManualClock clock;
    eng::Engine engine{&clock};
    IncentiveManager2* manager = nullptr;
    Orrin::IncentiveEventBase* listener = nullptr;
};

TEST_F(IncentiveManagerTest, ShowsThePromptAndDecliningKeepsItComing) {
    manager->DefaultSet({});
    ASSERT_TRUE(Shown());
    EXPECT_EQ(manager->titleText->text, "New stages");
    EXPECT_EQ(manager->messageText->text, "Try them");
    EXPECT_EQ(manager->yesButtonText->text, "Go");
    EXPECT_EQ(manager->noButtonText->text, "Later");
    EXPECT_TRUE(listener->lastJudge());
    // Declining closes the dialog without opening a link and does not use the entry up, so the
    // next DefaultSet shows it again.
    manager->No();
    Settle();
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(services.links->Last().empty());
    manager->DefaultSet({});
    EXPECT_TRUE(Shown());
}

TEST_F(IncentiveManagerTest, FollowingTheLinkOpensItAndEndsThePrompt) {
    manager->DefaultSet({});
    manager->Yes();
    Settle();
    EXPECT_EQ(services.links->Last(), "https://example.test/news");
    EXPECT_FALSE(Shown());
    // Judging again after the link was followed finds nothing to show, and the listener is told so
    // as well.
    manager->DefaultSet({});
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(listener->lastJudge());
}

TEST_F(IncentiveManagerTest, WithoutAListNothingShows) {
    // Two different kinds of nothing are covered: an object whose list was never set, and then no
    // object at all, where Judge must answer false instead of using the null pointer.
    Orrin::Incentive::DefaultIncentive() = std::make_shared<Orrin::Incentive>();
    manager->DefaultSet({});
    EXPECT_FALSE(Shown());
    Orrin::Incentive::DefaultIncentive().reset();
    EXPECT_FALSE(manager->Judge());
}

}  // namespace
