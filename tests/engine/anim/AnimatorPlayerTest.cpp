/*
 * Tests the playback logic alone, with clips built in code and a recording target in place of real
 * objects. Play and CrossFade choose a state, Update moves time on, and Apply writes the resulting
 * pose to the target, so the tests call Apply before they read a value. Each test makes its own
 * player and controller, and nothing carries over between them.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/anim/AnimatorPlayer.h"
#include "engine/core/LogCapture.h"

using namespace eng;

namespace {

// A target that records what the player writes.
class RecordingTarget : public AnimationTarget {
  public:
    std::map<std::pair<std::string, AnimProperty>, float> values;
    std::map<std::string, std::string> sprites;

    // A value that was never stored comes back as nullopt, not 0, so a test that needs a starting
    // value to blend from must put it in first.
    std::optional<float> GetFloat(const std::string& path, AnimProperty property) override {
        auto it = values.find({path, property});
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    void SetFloat(const std::string& path, AnimProperty property, float value) override {
        values[{path, property}] = value;
    }
    void SetSprite(const std::string& path, const std::string& sprite) override { sprites[path] = sprite; }
    // at() throws if the player never wrote the value, so a missing write fails the test and is
    // not mistaken for 0.
    float Get(const std::string& path, AnimProperty property) { return values.at({path, property}); }
};

// One straight line over the whole clip, so expected values are plain proportions: at a quarter of
// the length the value has moved a quarter of the way.
std::shared_ptr<AnimationClip> Ramp(float length, AnimProperty property, float from, float to,
                                    bool loop = false) {
    auto clip = std::make_shared<AnimationClip>();
    clip->length = length;
    clip->loop = loop;
    clip->curves.push_back({"", property, AnimationCurve::Linear(0, from, length, to)});
    return clip;
}

// The loop flag is stored on the state separately from the clip's own, so callers that want a
// looping state pass it to both Ramp and State.
AnimatorStateData State(const char* name, std::shared_ptr<AnimationClip> clip, bool loop,
                        const char* next = "") {
    AnimatorStateData state;
    state.name = name;
    state.clip = std::move(clip);
    state.loop = loop;
    state.next = next;
    return state;
}

// The lengths and ranges here are the basis of the numbers in the tests below. Tap is the one
// state that names a successor; In has none and holds its end.
std::shared_ptr<AnimatorController> RabbitController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->states.push_back(State("Idle", Ramp(1.0f, AnimProperty::PositionY, 0, 0, true), true));
    controller->states.push_back(State("In", Ramp(0.5f, AnimProperty::PositionY, -100, 0), false));
    controller->states.push_back(State("Tap", Ramp(0.4f, AnimProperty::ScaleX, 1, 2), false, "Idle"));
    controller->states.push_back(State("Loop", Ramp(2.0f, AnimProperty::RotationZ, 0, 360, true), true));
    controller->defaultState = "Idle";
    return controller;
}

}  // namespace

TEST(AnimatorPlayer, StartsInTheDefaultState) {
    AnimatorPlayer player;
    EXPECT_EQ(player.CurrentStateName(), "");
    player.SetController(RabbitController());
    EXPECT_EQ(player.CurrentStateName(), "Idle");
    EXPECT_EQ(player.CurrentStateHash(), StateNameHash("Idle"));
    EXPECT_NE(StateNameHash("Idle"), StateNameHash("In"));
}

TEST(AnimatorPlayer, NormalizedTimePassesOneOrWraps) {
    struct Case {
        const char* state;
        float speed;
        float seconds;
        float expected;
    };
    // Expected is speed * seconds / length, with length 0.5 for In and 2 for Loop. In runs past
    // one: 0.75 / 0.5 = 1.5. Loop keeps the fraction: 3.5 / 2 = 1.75 gives 0.75, and backwards
    // -0.5 / 2 = -0.25 wraps to 0.75.
    const Case cases[] = {
        {"In", 1.0f, 0.25f, 0.5f},  {"In", 1.0f, 0.5f, 1.0f},     {"In", 1.0f, 0.75f, 1.5f},
        {"In", 1.2f, 0.25f, 0.6f},  {"Loop", 1.0f, 3.0f, 0.5f},   {"Loop", 1.0f, 3.5f, 0.75f},
        {"Loop", 2.0f, 1.5f, 0.5f}, {"Loop", -1.0f, 0.5f, 0.75f},
    };
    for (const Case& c : cases) {
        AnimatorPlayer player;
        player.SetController(RabbitController());
        player.SetSpeed(c.speed);
        ASSERT_TRUE(player.Play(c.state));
        // Many small steps, as frames would give them.
        for (int i = 0; i < 100; ++i) player.Update(c.seconds / 100);
        EXPECT_NEAR(player.NormalizedTime(), c.expected, 1e-3f) << c.state << " x" << c.speed;
    }
}

TEST(AnimatorPlayer, PlayAtNormalizedTimeAndApply) {
    RecordingTarget target;
    AnimatorPlayer player;
    player.SetTarget(&target);
    player.SetController(RabbitController());
    // The second argument is a share of the clip, not seconds: 0.5 is 0.25 s into In, halfway from
    // -100 to 0.
    ASSERT_TRUE(player.Play("In", 0.5f));
    player.Apply();
    EXPECT_FLOAT_EQ(target.Get("", AnimProperty::PositionY), -50.0f);
    player.Update(10.0f);
    player.Apply();
    EXPECT_FLOAT_EQ(target.Get("", AnimProperty::PositionY), 0.0f);  // holds the end
}

TEST(AnimatorPlayer, UnknownStateIsRefusedAndKeepsPlaying) {
    LogCapture log;
    AnimatorPlayer player;
    player.SetController(RabbitController());
    player.Play("In");
    // A refused request must leave the current state alone, which the name check below confirms
    // for both Play and CrossFade.
    EXPECT_FALSE(player.Play("Missing"));
    EXPECT_FALSE(player.CrossFade("Missing", 0.2f));
    EXPECT_EQ(player.CurrentStateName(), "In");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Missing"));
    AnimatorPlayer empty;
    EXPECT_FALSE(empty.Play("In"));
    empty.Update(1.0f);  // nothing to do, nothing breaks
}

TEST(AnimatorPlayer, CrossFadeBlendsOverFixedTime) {
    RecordingTarget target;
    // In has no ScaleX curve, so the fade has to start from what the target holds. This must be
    // set before CrossFade.
    target.values[{"", AnimProperty::ScaleX}] = 1.0f;
    AnimatorPlayer player;
    player.SetTarget(&target);
    player.SetController(RabbitController());
    player.Play("In", 1.0f);  // PositionY at 0
    player.SetSpeed(2.0f);
    ASSERT_TRUE(player.CrossFade("Tap", 0.2f));
    EXPECT_EQ(player.CurrentStateName(), "Tap");
    EXPECT_TRUE(player.IsInTransition());
    player.Update(0.05f);  // a quarter of the fade at double speed -> half
    player.Apply();
    // Tap at 0.1 s of its 0.4 s: 1.25; blended half way from the captured 1.0.
    EXPECT_NEAR(target.Get("", AnimProperty::ScaleX), 1.125f, 1e-4f);
    EXPECT_FLOAT_EQ(target.Get("", AnimProperty::PositionY), 0.0f);  // the old state still holds its end
    // Brings the fade to its full 0.2 s at double speed. Tap is then 0.2 s into its 0.4 s, and 1.5
    // is its own value with nothing blended in.
    player.Update(0.05f);
    EXPECT_FALSE(player.IsInTransition());
    player.Apply();
    EXPECT_NEAR(target.Get("", AnimProperty::ScaleX), 1.5f, 1e-4f);
}

TEST(AnimatorPlayer, ExitTransitionMovesOnAtTheEnd) {
    AnimatorPlayer player;
    player.SetController(RabbitController());
    player.Play("Tap");
    player.Update(0.3f);
    EXPECT_EQ(player.CurrentStateName(), "Tap");
    // Tap lasts 0.4 s and 0.5 s have now passed. The 0.1 s left over is carried into Idle, which
    // is 1 s long, hence 0.1 below.
    player.Update(0.2f);  // 0.1 s past the end
    EXPECT_EQ(player.CurrentStateName(), "Idle");
    EXPECT_NEAR(player.NormalizedTime(), 0.1f, 1e-4f);
}

TEST(AnimatorPlayer, StateWithoutClipIsOverAtOnce) {
    auto controller = std::make_shared<AnimatorController>();
    controller->states.push_back(State("Empty", nullptr, false));
    AnimatorPlayer player;
    player.SetController(controller);
    // With no length to divide by, the state reports itself finished, so code that waits for 1
    // does not wait forever.
    EXPECT_FLOAT_EQ(player.NormalizedTime(), 1.0f);
    EXPECT_TRUE(player.Pose().values.empty());
}
