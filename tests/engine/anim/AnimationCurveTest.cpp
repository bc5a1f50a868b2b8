/*
 * Checks how curves and clips turn a time into a value, using hand-built keys and no running
 * engine. The curve tests cover interpolation between keys, tangents, and times outside the key
 * range. The clip tests build on that with stepped sprite keys and a clip length that is shorter
 * than the curve inside it.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"

using namespace eng;

TEST(AnimationCurve, EvaluatesEachTangentMode) {
    struct Case {
        TangentMode mode;
        float time;
        float expected;
    };
    // Smooth gives the end keys a flat slope and the middle key (1 - 0) / (2 - 0) = 0.5, so at 0.5
    // s the Hermite curve yields 0.5 * 2 - 0.125 * 0.5 = 0.9375. Times before 0 or after 2 hold
    // the nearest key's value.
    const Case cases[] = {
        {TangentMode::Linear, 0.5f, 1.0f},    {TangentMode::Linear, 0.25f, 0.5f},
        {TangentMode::Linear, 1.5f, 1.5f},    {TangentMode::Constant, 0.99f, 0.0f},
        {TangentMode::Constant, 1.0f, 2.0f},  {TangentMode::Constant, 1.5f, 2.0f},
        {TangentMode::Smooth, 0.5f, 0.9375f}, {TangentMode::Smooth, 0.25f, 0.2890625f},
        {TangentMode::Linear, -1.0f, 0.0f},   {TangentMode::Smooth, 9.0f, 1.0f},
    };
    for (const Case& c : cases) {
        // 0 -> 2 over one second, then back to 1 at two seconds.
        AnimationCurve curve({{0, 0, 0, 0, c.mode}, {1, 2, 0, 0, c.mode}, {2, 1, 0, 0, c.mode}});
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-4f)
            << "mode " << static_cast<int>(c.mode) << " at " << c.time;
    }
}

TEST(AnimationCurve, SmoothInnerKeyPassesThroughWithNeighbourSlope) {
    AnimationCurve curve({{0, 0}, {1, 1}, {2, 2}});
    // Slope at the inner key is 1, so just around it the curve moves like the line y = t.
    EXPECT_NEAR(curve.Evaluate(1.001f), 1.001f, 1e-4f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 1.0f);
}

TEST(AnimationCurve, FreeTangentsAreKeptAndKeysAreSorted) {
    // The later key comes first on purpose: StartTime and Keys()[0] below hold only if the
    // constructor sorts by time.
    AnimationCurve curve({{1, 1, 0, 0, TangentMode::Free}, {0, 0, 0, 3, TangentMode::Free}});
    EXPECT_FLOAT_EQ(curve.StartTime(), 0.0f);
    EXPECT_FLOAT_EQ(curve.Keys()[0].outTangent, 3.0f);
    EXPECT_GT(curve.Evaluate(0.1f), 0.1f);  // leaves steeper than the straight line
}

TEST(AnimationCurve, EmptyAndSingleKeyCurves) {
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(4).Evaluate(-3.0f), 4.0f);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(4).Evaluate(3.0f), 4.0f);
}

TEST(AnimationClip, SpriteSwapsHoldUntilTheNextKey) {
    SpriteBinding binding{"Icon", {{0.0f, "a"}, {0.1f, "b"}, {0.3f, "c"}}};
    EXPECT_EQ(binding.SpriteAt(-1.0f), "a");
    EXPECT_EQ(binding.SpriteAt(0.05f), "a");
    EXPECT_EQ(binding.SpriteAt(0.1f), "b");
    EXPECT_EQ(binding.SpriteAt(0.29f), "b");
    EXPECT_EQ(binding.SpriteAt(5.0f), "c");
}

TEST(AnimationClip, SampleClampsToLength) {
    AnimationClip clip;
    clip.length = 1.0f;
    clip.curves.push_back({"", AnimProperty::ScaleX, AnimationCurve::Linear(0, 0, 2, 2)});
    // Time 5 is cut to the clip length 1 before the curve is read; otherwise the curve would hold
    // its own end value, 2.
    EXPECT_FLOAT_EQ(clip.Sample(5.0f).values[0].value, 1.0f);
    EXPECT_FLOAT_EQ(clip.Sample(-5.0f).values[0].value, 0.0f);
    EXPECT_FLOAT_EQ(clip.ContentLength(), 2.0f);
}
