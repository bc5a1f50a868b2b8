/*
 * Checks the random source, the log and pointer input through their public calls. Random
 * generators are separate objects with their own state, whereas Log and Input are reached through
 * static calls, so what one test leaves there could reach the next. The log test therefore drops
 * its capture, and the input test resets Input at both ends. Input also works in frames: events
 * are fed first, then read, and EndFrame closes the frame.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Input.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"

namespace {

TEST(RandomTest, SeededStreamsRepeatAndStayIndependent) {
    eng::Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int fromA = a.Range(0, 1000);
        EXPECT_EQ(fromA, b.Range(0, 1000));
        // Two different seeds may still agree on a single draw, so one difference in the hundred
        // is enough.
        differs = differs || fromA != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

TEST(RandomTest, IntegerRangeExcludesMaxAndFloatRangeIncludesBothEnds) {
    eng::Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int value = random.Range(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 3);
        seen.insert(value);
        float f = random.Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
    }
    // The range -2 to 3 without its maximum holds five values, -2 to 2. With 2000 draws, missing
    // one of them is practically impossible.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(random.Range(4, 4), 4) << "an empty range gives its minimum";
    // A reversed range also gives its first argument back, not a value between the two.
    EXPECT_EQ(random.Range(9, 3), 9);
    // Value() reaches both ends: its steps are k / (2^24 - 1).
    float low = 1.f, high = 0.f;
    for (int i = 0; i < 200000; ++i) {
        float v = random.Value();
        low = std::min(low, v);
        high = std::max(high, v);
    }
    // About 20 of the 200000 draws should fall within 1e-4 of each end, so an even generator has
    // next to no chance of missing either.
    EXPECT_LT(low, 1e-4f);
    EXPECT_GT(high, 1.f - 1e-4f);
}

TEST(LogTest, CaptureSeesLevelsAndStopsWhenGone) {
    // Held by pointer so that the capture can be ended in the middle of the test.
    auto capture = std::make_unique<eng::LogCapture>();
    eng::Log::Info("ログイン成功");
    eng::Log::Warning("slow");
    eng::Log::Error("broken");
    EXPECT_TRUE(capture->Contains(eng::LogLevel::Info, "ログイン成功"));
    // Level and text must match on the same entry: "slow" was logged, but as a warning.
    EXPECT_FALSE(capture->Contains(eng::LogLevel::Error, "slow"));
    EXPECT_EQ(capture->Count(eng::LogLevel::Error), 1);
    EXPECT_EQ(capture->Entries().size(), 3u);
    capture.reset();
    eng::Log::Info("after");  // no sink left: must not crash
}

TEST(InputTest, DownAndUpLastOneFrameAndTouchesFollowMultiTouchSwitch) {
    eng::Input::Reset();
    eng::Input::FeedPointerDown({10, 20});
    EXPECT_TRUE(eng::Input::GetPointerDown());
    EXPECT_TRUE(eng::Input::GetPointer());
    // EndFrame clears the one-frame "down" signal but leaves the pointer held, as the next two
    // checks show.
    eng::Input::EndFrame();
    EXPECT_FALSE(eng::Input::GetPointerDown());
    EXPECT_TRUE(eng::Input::GetPointer());
    eng::Input::FeedPointerUp({12, 22});
    EXPECT_TRUE(eng::Input::GetPointerUp());
    EXPECT_EQ(eng::Input::pointerPosition(), glm::vec2(12, 22));
    eng::Input::FeedBackKey();
    EXPECT_TRUE(eng::Input::GetBackKeyDown());
    eng::Input::EndFrame();
    EXPECT_FALSE(eng::Input::GetBackKeyDown());

    // Multi-touch is off after Reset, so of two touches fed only one is reported. The same list is
    // fed again after the switch is turned on.
    std::vector<eng::Touch> two(2);
    two[1].fingerId = 1;
    eng::Input::FeedTouches(two);
    EXPECT_EQ(eng::Input::touchCount(), 1);
    eng::Input::SetMultiTouchEnabled(true);
    eng::Input::FeedTouches(two);
    EXPECT_EQ(eng::Input::touchCount(), 2);

    // With no query installed the answer is false; afterwards the installed function decides from
    // a position.
    EXPECT_FALSE(eng::Input::IsPointerOverUi());
    eng::Input::SetPointerOverUiQuery([](glm::vec2 p) { return p.x < 50; });
    EXPECT_TRUE(eng::Input::IsPointerOverUi());
    eng::Input::Reset();
}

}  // namespace
