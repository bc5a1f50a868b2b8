/*
 * Follows animation data from JSON text to playback. The loader tests parse text held in the test
 * and check both the controller that comes out and the refusal of malformed input. The library
 * tests load the game's animation resources by name and run them through an AnimatorPlayer,
 * advancing time by hand. They pin down timings and end values that other code waits for, so
 * editing an animation resource can break them.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/AnimationLoader.h"
#include "engine/anim/AnimatorPlayer.h"
#include "engine/core/LogCapture.h"

using namespace eng;

namespace {
// Passes null for the second argument, so the text has to carry its clips inline; the malformed
// cases include a clip given by name, which must fail here.
std::shared_ptr<AnimatorController> Parse(const std::string& text, std::string& error) {
    return AnimationLoader::ParseControllerText(text, nullptr, error);
}
}  // namespace

TEST(AnimationLoader, ReadsControllerWithInlineClip) {
    std::string error;
    // Keys come in two forms, a [time, value] pair or an object that can also set the in and out
    // tangents, and one curve may mix them.
    auto controller = Parse(R"({
        "name": "Rabbit", "defaultState": "Tap",
        "states": [
          {"name": "In", "clip": {"length": 0.5, "curves": [
              {"path": "Body", "property": "position.y", "tangent": "linear", "keys": [[0, -50], [0.5, 0]]},
              {"path": "Body", "property": "active", "keys": [[0, 0], [0.1, 1]]}]}},
          {"name": "Tap", "speed": 2, "next": "In", "transition": 0.1, "clip": {"loop": true, "curves": [
              {"property": "scale", "keys": [[0, 1], {"time": 0.4, "value": 1.2, "in": 0, "out": 0}]}],
              "sprites": [{"path": "Face", "keys": [[0.2, "smile"], [0, "calm"]]}]}}
        ]})",
                            error);
    ASSERT_TRUE(controller) << error;
    ASSERT_EQ(controller->states.size(), 2u);
    // Tap is listed second, so its index 1 shows that defaultState is looked up by name and the
    // first state is not simply taken.
    EXPECT_EQ(controller->DefaultIndex(), 1);
    const AnimatorStateData& in = controller->states[0];
    EXPECT_FLOAT_EQ(in.clip->length, 0.5f);
    EXPECT_FALSE(in.loop);
    // Halfway between -50 at 0 s and 0 at 0.5 s on a straight line.
    EXPECT_FLOAT_EQ(in.clip->curves[0].curve.Evaluate(0.25f), -25.0f);
    EXPECT_FLOAT_EQ(in.clip->curves[1].curve.Evaluate(0.05f), 0.0f);  // active steps by default
    const AnimatorStateData& tap = controller->states[1];
    // Only the clip sets loop in the text, so the state must take the flag over from its clip.
    EXPECT_TRUE(tap.loop);
    EXPECT_FLOAT_EQ(tap.speed, 2.0f);
    EXPECT_EQ(tap.next, "In");
    EXPECT_FLOAT_EQ(tap.transitionDuration, 0.1f);
    EXPECT_EQ(tap.clip->curves.size(), 3u);   // uniform scale -> three axes
    EXPECT_FLOAT_EQ(tap.clip->length, 0.4f);  // from the last key
    // The sprite keys are written with 0.2 before 0, so finding "calm" at 0.1 s depends on the
    // loader ordering them by time.
    EXPECT_EQ(tap.clip->sprites[0].SpriteAt(0.1f), "calm");
}

TEST(AnimationLoader, BareClipBecomesOneStateController) {
    std::string error;
    auto controller =
        Parse(R"({"name": "Pop", "curves": [{"property": "alpha", "keys": [[0, 0], [1, 1]]}]})", error);
    ASSERT_TRUE(controller) << error;
    ASSERT_EQ(controller->states.size(), 1u);
    EXPECT_EQ(controller->states[0].name, "Pop");
}

TEST(AnimationLoader, RejectsMalformedData) {
    // Apart from broken syntax, these cover references that must resolve (next, defaultState,
    // clip), state names that must be present and unique, and curve or sprite values of the wrong
    // kind or range.
    const char* cases[] = {
        "not json",
        "[1, 2]",
        R"({"states": []})",
        R"({"states": [{"clip": {}}]})",
        R"({"states": [{"name": "A"}, {"name": "A"}]})",
        R"({"states": [{"name": "A", "next": "B"}]})",
        R"({"states": [{"name": "A"}], "defaultState": "B"})",
        R"({"states": [{"name": "A", "clip": "Animation/Nowhere"}]})",
        R"({"curves": [{"property": "wobble", "keys": [[0, 1]]}]})",
        R"({"curves": [{"property": "alpha", "keys": []}]})",
        R"({"curves": [{"property": "alpha", "keys": [[0]]}]})",
        R"({"curves": [{"property": "alpha", "keys": [["a", 1]]}]})",
        R"({"curves": [{"property": "alpha", "tangent": "bouncy", "keys": [[0, 1]]}]})",
        R"({"curves": [{"property": "alpha", "keys": [[0, 1]]}], "length": -1})",
        R"({"sprites": [{"keys": [[0, 3]]}]})",
    };
    for (const char* text : cases) {
        // Declared inside the loop so that a message left by an earlier case cannot satisfy the
        // check for a non-empty error.
        std::string error;
        EXPECT_FALSE(Parse(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(AnimationLibrary, LoadsTheDialogAnimationsFromResources) {
    struct Case {
        const char* name;
        const char* state;
    };
    const Case cases[] = {{"Animation/DialogFrameOpenAnimation", "Open"},
                          {"Animation/DialogFrameCloseAnimation", "Close"},
                          {"Animation/DialogFilterOpenAnimation", "Open"},
                          {"Animation/DialogFilterCloseAnimation", "Close"}};
    for (const Case& c : cases) {
        auto controller = AnimationLibrary::LoadController(c.name);
        ASSERT_TRUE(controller) << c.name;
        EXPECT_EQ(AnimationLibrary::LoadController(c.name), controller);  // cached
        AnimatorPlayer player;
        player.SetController(controller);
        EXPECT_EQ(player.CurrentStateName(), c.state);
        // Dialogs close 1/3 s after the close starts at speed 1.2: every clip must be through by then.
        player.SetSpeed(1.2f);
        // 1/3 s at speed 1.2 advances the clip by 0.4 s, so a clip longer than 0.4 s fails the
        // check below.
        player.Update(1.0f / 3.0f);
        EXPECT_GE(player.NormalizedTime(), 1.0f) << c.name;
    }
}

TEST(AnimationLibrary, OneShotEffectsPlayThroughAndEndWhereTheyShould) {
    struct Case {
        const char* name;
        float seconds;  // the clip's length
        float endScale;
        float endAlpha;
    };
    const Case cases[] = {{"Animation/ItemEffectAnimation", 1.0f, 1.4f, 0.0f},
                          {"Animation/UnlockKeyAnimation", 0.9f, 1.15f, 0.85f},
                          {"Animation/StarPopAnimation", 0.4f, 1.0f, 1.0f}};
    for (const Case& c : cases) {
        auto controller = AnimationLibrary::LoadController(c.name);
        ASSERT_TRUE(controller) << c.name;
        AnimatorPlayer player;
        player.SetController(controller);
        // Stops at nine tenths of the length, which catches a clip that is shorter than the table
        // says; the next step catches one that is longer.
        player.Update(c.seconds * 0.9f);
        EXPECT_LT(player.NormalizedTime(), 1.0f) << c.name;
        // The extra millisecond absorbs float rounding, since 0.9 and 0.1 of the length may add up
        // to slightly less than the whole.
        player.Update(c.seconds * 0.1f + 1e-3f);
        EXPECT_GE(player.NormalizedTime(), 1.0f) << c.name;  // what the effect components wait for
        AnimationPose pose = player.Pose();
        EXPECT_NEAR(pose.Find("", AnimProperty::ScaleX)->value, c.endScale, 1e-4f) << c.name;
        EXPECT_NEAR(pose.Find("", AnimProperty::GroupAlpha)->value, c.endAlpha, 1e-4f) << c.name;
    }
}

TEST(AnimationLibrary, TitleRabbitEntersThenIdlesAndReactsToTaps) {
    auto controller = AnimationLibrary::LoadController("Animation/TitleRabbitAnimation");
    ASSERT_TRUE(controller);
    AnimatorPlayer player;
    player.SetController(controller);
    ASSERT_TRUE(player.Play("In"));
    int inHash = player.CurrentStateHash();
    // Thirty steps make one second, enough for the entrance to end and hand over to Idle without a
    // further Play call.
    for (int i = 0; i < 30; ++i) player.Update(1.0f / 30);
    // The title waits for the entrance to leave its state or reach its end; it does both.
    EXPECT_NE(player.CurrentStateHash(), inHash);
    EXPECT_EQ(player.CurrentStateName(), "Idle");
    ASSERT_TRUE(player.CrossFade("Tap", 0.2f));
    // One more second covers the 0.2 s fade and the tap itself, after which the player has
    // returned to Idle on its own.
    for (int i = 0; i < 30; ++i) player.Update(1.0f / 30);
    EXPECT_EQ(player.CurrentStateName(), "Idle");
    EXPECT_LT(player.NormalizedTime(), 1.0f);  // idle loops
}

TEST(AnimationLibrary, MissingOrEscapingNamesGiveNullAndOneError) {
    // Has to exist before the loads, because the error count is taken from what it captures.
    LogCapture log;
    EXPECT_FALSE(AnimationLibrary::LoadController("Animation/NoSuchAnimation"));
    // A name that climbs out with ".." or starts at the file system root is refused like an
    // unknown one. The three names together must log exactly three errors.
    EXPECT_FALSE(AnimationLibrary::LoadController("../etc/passwd"));
    EXPECT_FALSE(AnimationLibrary::LoadController("/etc/passwd"));
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}
