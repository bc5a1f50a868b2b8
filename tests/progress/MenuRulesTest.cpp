/*
 * Checks the rules behind the menu texts, the diamond counter, the stage locks and the paging by
 * calling static functions with tables of inputs. No engine, scene or save is set up and the tests
 * share no state, so they can run in any order. Most rows sit on a boundary, where a changed
 * comparison or rounding would show first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/DiamondTextSet.h"
#include "progress/Header.h"
#include "screens/MstData.h"
#include "screens/StageSelectManager.h"
#include "uikit/TextFormat.h"

namespace {

TEST(TextFormatTest, FillsNumberedPlaceholdersAndKeepsTheRest) {
    struct Case {
        const char* pattern;
        std::vector<std::string> values;
        const char* expected;
    };
    // A placeholder is replaced only if its number has a value. With one value given, {2} stays as
    // written, and so do braces without a number.
    const Case cases[] = {
        {"{0} {1} - {2}", {"ステージ", "1", "20"}, "ステージ 1 - 20"},
        {"ダイヤを{0}個使いますか？", {"15"}, "ダイヤを15個使いますか？"},
        {"{1}/{0}", {"a", "b"}, "b/a"},
        {"{0}{0}", {"x"}, "xx"},
        {"{2} stays", {"a"}, "{2} stays"},
        {"{x} {} {", {"a"}, "{x} {} {"},
    };
    for (const Case& c : cases) EXPECT_EQ(TextFormat::Apply(c.pattern, c.values), c.expected) << c.pattern;
}

TEST(HeaderTextTest, LifeAndVideoTimers) {
    struct LifeCase {
        int lives, rest;
        const char* expected;
    };
    // From five lives on the remaining seconds are ignored, even 100 of them. Below that, minutes
    // are not padded but seconds are: 65 gives 1:05.
    for (LifeCase c : {LifeCase{5, 0, "満タン"}, LifeCase{8, 100, "満タン"}, LifeCase{4, 65, "1:05"},
                       LifeCase{4, 605, "10:05"}, LifeCase{0, 1800, "30:00"}, LifeCase{2, 0, "0:00"}})
        EXPECT_EQ(Header::LifeTimeText(c.lives, c.rest), c.expected) << c.lives << " " << c.rest;
    EXPECT_EQ(Header::MovieTimeText(21599), "05:59:59");
    EXPECT_EQ(Header::MovieTimeText(3600 + 61), "01:01:01");
    EXPECT_EQ(Header::MovieTimeText(59), "00:00:59");
}

TEST(DiamondTextSetTest, CountsTowardsTheValueWithoutOvershooting) {
    // The expected values fit a step of a tenth of the gap plus one: 0 to 100 moves 10 + 1, then
    // 11 moves 8.9 + 1 to 20.9.
    float shown = DiamondTextSet::Step(0.f, 100);
    EXPECT_FLOAT_EQ(shown, 11.f);
    shown = DiamondTextSet::Step(shown, 100);
    EXPECT_FLOAT_EQ(shown, 20.9f);
    EXPECT_EQ(static_cast<int>(shown), 20);
    int frames = 2;
    // Exact comparison works because the last step lands on the value itself. The frame limit ends
    // the loop if it never does.
    while (shown != 100.f && frames < 100) {
        float next = DiamondTextSet::Step(shown, 100);
        ASSERT_GT(next, shown);
        ASSERT_LE(next, 100.f);
        shown = next;
        ++frames;
    }
    EXPECT_EQ(shown, 100.f);
    // Down again after spending: never below the value.
    EXPECT_FLOAT_EQ(DiamondTextSet::Step(100.f, 95), 98.5f);
    // A full step would move 1.1 and pass the value, so it stops at 95.
    EXPECT_FLOAT_EQ(DiamondTextSet::Step(96.f, 95), 95.f);
    EXPECT_FLOAT_EQ(DiamondTextSet::Step(20.f, 20), 20.f);
}

TEST(MstDataTest, LockTableLookups) {
    ASSERT_EQ(MstData::StageLockList().size(), 13u);
    struct Case {
        int stage, id, star;
    };
    for (Case c : {Case{25, 1, 30}, Case{35, 2, 50}, Case{101, 6, 200}, Case{200, 13, 595}}) {
        const MstStageLock* lock = MstData::GetMstStageLock(c.stage);
        ASSERT_NE(lock, nullptr) << c.stage;
        EXPECT_EQ(lock->id, c.id);
        EXPECT_EQ(lock->needStar, c.star);
        EXPECT_EQ(lock->needDiamond, 15);
    }
    // Direct neighbours of locked stages and numbers just outside 1 to 200 give null, which
    // callers have to expect.
    for (int free : {1, 24, 26, 199, 0, 201}) EXPECT_EQ(MstData::GetMstStageLock(free), nullptr) << free;
}

TEST(StageSelectPagingTest, PagesFromTheChosenStageAndTheLastCleared) {
    struct PageCase {
        int stageNumber, expected;
    };
    // Twenty stages to a page, held between 1 and 10: 20 is still page 1, 21 opens page 2, and 260
    // stays on 10.
    for (PageCase c : {PageCase{0, 1}, PageCase{1, 1}, PageCase{20, 1}, PageCase{21, 2}, PageCase{200, 10},
                       PageCase{260, 10}})
        EXPECT_EQ(StageSelectManager::PageOfStage(c.stageNumber, 200), c.expected) << c.stageNumber;
    struct MaxCase {
        int lastClear;
        bool debug;
        int expected;
    };
    // The limit is the page of the next stage to play: 19 cleared leads to stage 20 on page 1, 20
    // cleared to stage 21 on page 2. Debug opens all pages.
    for (MaxCase c :
         {MaxCase{0, false, 1}, MaxCase{19, false, 1}, MaxCase{20, false, 2}, MaxCase{24, false, 2},
          MaxCase{199, false, 10}, MaxCase{200, false, 10}, MaxCase{0, true, 10}})
        EXPECT_EQ(StageSelectManager::MaxPage(c.lastClear, 200, c.debug), c.expected) << c.lastClear;
}

}  // namespace
