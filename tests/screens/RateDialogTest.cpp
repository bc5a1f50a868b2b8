/*
 * Checks when the rating dialog opens after a stage result and what each answer does to later
 * openings. A test arms the dialog with a server entry, feeds results to CheckOpen and presses the
 * dialog's handlers directly. The result count and the next opening live in the preferences and
 * carry over to a new run, while a static flag covers the current run only. The server entry is
 * static too, so set-up and tear-down both clear it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/data/MemoryPrefs.h"
#include "engine/data/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "online/FeedBackManager.h"
#include "online/GeneralDto.h"
#include "save/SaveData.h"
#include "screens/RateDialog.h"
#include "screens/RateDialogSettings.h"
#include "support/TestServices.h"
#include "uikit/DialogOpenClose.h"

namespace {

// The rate dialog in a scene of its own; a new run is a new scene with the run's flag cleared.
class RateDialogTest : public ::testing::Test {
  protected:
    TestServices services;

    void SetUp() override {
        eng::Prefs::SetCurrent(std::make_shared<eng::MemoryPrefs>());
        RateDialogSettings::generalDto().reset();
        engine.scenes().Register("Rate", 40, [this] {
            eng::Object* canvas = eng::Object::Create("Canvas");
            canvas->AddComponent<eng::Canvas>();
            rate = RateDialog::Create(canvas);
        });
        NewRun();
    }
    void TearDown() override {
        RateDialogSettings::generalDto().reset();
        RateDialogSettings::rateFlg = false;
    }
    // Clears the flag of the run but keeps the preferences, so counts go on. The scene load
    // creates a new dialog and moves the rate pointer to it; a pointer kept from before must not
    // be used.
    void NewRun() {
        RateDialogSettings::rateFlg = false;
        engine.scenes().LoadSceneNow("Rate");
        engine.Step(1.f / 30);
    }
    // The entry's three numbers are the result count of the first opening, whether failures are
    // left out of the count (1) or included (0), and how many counted results an "ask later" adds.
    static void Arm(int first, int failuresIgnored, int later) {
        Orrin::GeneralDto entry;
        entry.id = 2;
        entry.int1 = first;
        entry.int2 = failuresIgnored;
        entry.int3 = later;
        RateDialogSettings::generalDto() = entry;
    }
    static bool Open(DialogOpenClose* dialog) { return dialog->object()->activeSelf(); }

    eng::ManualClock clock;
    eng::Engine engine{&clock};
    RateDialog* rate = nullptr;
};

TEST_F(RateDialogTest, WithoutTheServersEntryItNeverOpensAndCountsNothing) {
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(rate->CheckOpen(0));
    EXPECT_EQ(RateDialogSettings::ResultCount(), 0);
    EXPECT_EQ(RateDialogSettings::NextOpen(), -1);
}

TEST_F(RateDialogTest, FailuresCountOnlyWhenTheServerSaysSo) {
    struct Case {
        int failuresIgnored;
        int resultsBeforeOpening;  // of clear, clear, failure, clear
    };
    for (const Case c : {Case{1, 4}, Case{0, 3}}) {
        SCOPED_TRACE(c.failuresIgnored);
        eng::Prefs::SetCurrent(std::make_shared<eng::MemoryPrefs>());
        // The dialog opened in the previous case, so this one needs a new run as well as empty
        // preferences.
        NewRun();
        Arm(3, c.failuresIgnored, 5);
        const int results[4] = {0, 0, 1, 0};
        // With failures ignored the count goes 1, 2, 2, 3 and the dialog opens at the fourth
        // result; with failures counted it reaches 3 at the third.
        for (int i = 0; i < 4; ++i) {
            const bool due = i + 1 == c.resultsBeforeOpening;
            EXPECT_EQ(rate->CheckOpen(results[i]), due) << "result " << i + 1;
            if (due) break;
        }
        EXPECT_TRUE(Open(rate->topWindow));
        EXPECT_TRUE(RateDialogSettings::IsOpened());
        EXPECT_EQ(RateDialogSettings::NextOpen(), 3);
    }
}

TEST_F(RateDialogTest, AskLaterReArmsItSoManyCountedResultsOnInALaterRun) {
    Arm(3, 1, 5);
    EXPECT_FALSE(rate->CheckOpen(0));
    EXPECT_FALSE(rate->CheckOpen(0));
    ASSERT_TRUE(rate->CheckOpen(0));
    rate->DialogPositive1();
    ASSERT_TRUE(Open(rate->rateWindow));
    rate->RateNeutral();
    EXPECT_FALSE(RateDialogSettings::IsOpened());
    // The new threshold is the count at the opening plus the third number: 3 + 5 = 8.
    EXPECT_EQ(RateDialogSettings::NextOpen(), 8);
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(rate->CheckOpen(0)) << "not again in the same run";
    EXPECT_EQ(RateDialogSettings::ResultCount(), 3);

    NewRun();
    // Calls refused in the run that already asked were not counted, so counting resumes at 4 and
    // the eighth result opens the dialog.
    for (int count = 4; count < 8; ++count) EXPECT_FALSE(rate->CheckOpen(0)) << count;
    EXPECT_TRUE(rate->CheckOpen(0));
}

TEST_F(RateDialogTest, ReviewOpensTheStorePageAndAnyAnswerButLaterIsFinal) {
    Arm(1, 0, 5);
    ASSERT_TRUE(rate->CheckOpen(0));
    rate->DialogPositive1();
    rate->RatePositive();
    EXPECT_EQ(services.links->Last(), SaveData::MarketURL);
    NewRun();
    // Twenty results go well past 1 + 5 = 6, where an "ask later" would have opened it again.
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(rate->CheckOpen(0));
}

TEST_F(RateDialogTest, AnEmptyCommentIsNotSent) {
    Arm(1, 0, 5);
    ASSERT_TRUE(rate->CheckOpen(0));
    rate->Dialognegative1();
    ASSERT_TRUE(Open(rate->inputWindow));
    rate->DialogPositive2();
    EXPECT_FALSE(Open(rate->finishWindow)) << "nothing typed";
    rate->inputField->SetText("Too hard after stage 30");
    rate->DialogPositive2();
    EXPECT_TRUE(Open(rate->finishWindow));
}

TEST_F(RateDialogTest, TheCommentBoxHoldsNoMoreThanTheBackendTakes) {
    std::string kana;
    // Each round appends one character of three UTF-8 bytes. The limit is in characters, so the
    // text that remains is three times as many bytes.
    for (int i = 0; i < Orrin::FeedBackManager::MaxCommentLength + 500; ++i) kana += "\xE3\x81\x82";
    rate->inputField->SetText(kana);
    EXPECT_EQ(rate->inputField->text().size(), 3u * Orrin::FeedBackManager::MaxCommentLength);
}

}  // namespace
