/*
 * Checks components that show an object for a limited time: an effect with an end action, an
 * animation that hides its own object, and timers that hide or destroy theirs. The fixture's
 * engine advances in quarter-second steps, so a test starts something, runs a number of frames and
 * looks at the object's active state. The clip lasts 0.5 s, which makes frame 1 the middle of the
 * animation and frame 2 its end. The time scale is set through a static call and is put back after
 * each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "uikit/AnimationActiveFalseToObject.h"
#include "uikit/AnimationEffect.h"
#include "uikit/TimerActiveFalseObject.h"
#include "uikit/TimerDestroyObject.h"

namespace {

// A controller with one state that plays once over half a second.
std::shared_ptr<const eng::AnimatorController> HalfSecondController() {
    // The clip is filled in through a non-const pointer first; the finished controller is then
    // handed out as const.
    auto clip = std::make_shared<eng::AnimationClip>();
    clip->name = "Burst";
    clip->length = 0.5f;
    auto controller = std::make_shared<eng::AnimatorController>();
    controller->name = "Effect";
    controller->states.push_back({.name = "Burst", .clip = clip});
    return controller;
}

// Frames of 0.25 s (exact in binary, so counts of frames are exact).
class OneShotEffectTest : public ::testing::Test {
  protected:
    // TimersRunOnGameTime finishes with a scale of 0, which would stand still for a later test if
    // it were left in place.
    void TearDown() override { eng::Time::SetTimeScale(1.f); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Step(0.25f);
    }
    // A hidden object with an animator playing the half-second state.
    eng::Object* EffectObject(const char* name) {
        // The object is hidden before the animator is added, so the test decides when it is first
        // shown. The returned pointer owns nothing.
        eng::Object* object = eng::Object::Create(name);
        object->SetActive(false);
        object->AddComponent<eng::Animator>()->SetController(HalfSecondController());
        return object;
    }
    // Objects are created through static calls that name no engine, so this member has to exist
    // before a test body creates one.
    eng::Engine engine;
};

TEST_F(OneShotEffectTest, EffectEndsOnceWhenItsAnimationIsThroughAndCanBeShownAgain) {
    struct Case {
        // The active state the object is expected to be left in once the effect has ended.
        bool finishActive;
    };
    for (Case c : {Case{false}, Case{true}}) {
        eng::Object* object = EffectObject("Effect");
        auto* effect = object->AddComponent<AnimationEffect>();
        int ends = 0;
        // The action captures a local by reference, so the effect must not run it after this loop
        // pass. The object is destroyed at the end of the pass.
        effect->EffectStart([&] { ++ends; }, c.finishActive);
        EXPECT_TRUE(object->activeSelf());
        Frames(1);
        EXPECT_EQ(ends, 0);
        EXPECT_TRUE(object->activeSelf());
        Frames(1);  // 0.5 s: through
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(object->activeSelf(), c.finishActive);
        // Another full second, twice the clip's length, gives a repeated end action time to show
        // up.
        Frames(4);
        EXPECT_EQ(ends, 1) << "the end action runs once";

        // Shown again: the animation plays from its start before the next end.
        effect->EffectStart([&] { ends += 10; }, c.finishActive);
        // With finishActive true the object was never hidden in between, so this frame shows that
        // the restart comes from EffectStart and not from the object being switched on. An
        // animation still standing at its end would finish too early here.
        Frames(1);
        EXPECT_EQ(ends, 1);
        Frames(1);
        // The second action adds 10, so 1 + 10 = 11 means each action ran once. The old action
        // running again in its place would give 2, and both running would give 12.
        EXPECT_EQ(ends, 11);
        EXPECT_EQ(object->activeSelf(), c.finishActive);
        eng::Object::Destroy(object);
        Frames(1);
    }
}

// A second start while the effect still plays (a quick second tap) is refused: the first one's end
// action is kept and runs once, the second's never.
TEST_F(OneShotEffectTest, ASecondStartWhilePlayingIsRefused) {
    eng::Object* object = EffectObject("Effect");
    auto* effect = object->AddComponent<AnimationEffect>();
    int first = 0, second = 0;
    EXPECT_TRUE(effect->EffectStart([&] { ++first; }, false));
    Frames(1);
    EXPECT_TRUE(effect->IsPlaying());
    // At 0.25 s the first run is half through, so this start has to be turned down, which the
    // return value reports.
    EXPECT_FALSE(effect->EffectStart([&] { ++second; }, false));
    // The first run ends on the first of these frames; the other two leave room for a wrongly
    // queued second run to end, which would take 0.5 s more.
    Frames(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_TRUE(effect->EffectStart([&] { ++second; }, false)) << "once through it may play again";
    Frames(3);
    EXPECT_EQ(second, 1);
    eng::Object::Destroy(object);
    Frames(1);
}

TEST_F(OneShotEffectTest, EffectWithoutAWorkingAnimatorSaysSoAndEndsAtOnce) {
    struct Case {
        const char* what;
        bool withAnimator;
        bool animatorEnabled;
    };
    for (Case c : {Case{"no animator", false, true}, Case{"animator disabled", true, false}}) {
        eng::Object* object = eng::Object::Create(c.what);
        object->SetActive(false);
        eng::Animator* animator = nullptr;
        if (c.withAnimator) {
            animator = object->AddComponent<eng::Animator>();
            animator->SetController(HalfSecondController());
            // Disabled while the object is still hidden, so the animator is already off when the
            // effect starts.
            animator->SetEnabled(c.animatorEnabled);
        }
        auto* effect = object->AddComponent<AnimationEffect>();
        eng::LogCapture log;
        int ends = 0;
        effect->EffectStart([&] { ++ends; }, false);
        // One frame is 0.25 s, half the clip, so an end seen now cannot come from the animation
        // playing through.
        Frames(1);
        EXPECT_TRUE(log.Contains("アニメなし")) << c.what;
        EXPECT_EQ(ends, 1) << c.what;
        EXPECT_FALSE(object->activeSelf()) << c.what;
        // Applies to the disabled case alone; without an animator the pointer is still null.
        if (animator) EXPECT_TRUE(animator->enabled()) << "finishing enables the animator";
        eng::Object::Destroy(object);
        Frames(1);
    }
}

TEST_F(OneShotEffectTest, SelfHidingAnimationHidesWhenThroughAndPlaysAgainWhenShown) {
    eng::Object* object = EffectObject("Sparkle");
    object->AddComponent<AnimationActiveFalseToObject>();
    // Showing the object is the whole start signal here: no method of the component is called. The
    // hide is therefore expected after 0.5 s, on frame 2.
    object->SetActive(true);
    Frames(1);
    EXPECT_TRUE(object->activeSelf());
    Frames(1);
    EXPECT_FALSE(object->activeSelf());

    object->SetActive(true);
    Frames(1);
    EXPECT_TRUE(object->activeSelf()) << "shown again, it plays its animation once more";
    Frames(1);
    EXPECT_FALSE(object->activeSelf());
}

TEST_F(OneShotEffectTest, SelfHidingAnimationWithoutControllerStaysShown) {
    eng::Object* object = eng::Object::Create("Still");
    object->AddComponent<eng::Animator>();
    object->AddComponent<AnimationActiveFalseToObject>();
    // Ten frames are 2.5 s. With no controller there is no state that could finish, and the
    // component must not take that for a finished animation.
    Frames(10);
    EXPECT_TRUE(object->activeSelf());
}

TEST_F(OneShotEffectTest, TimersRunOnGameTime) {
    struct Case {
        float timeScale;
        int framesShown;  // frames of 0.25 s until gone; -1: never within 20
    };
    // The counts are one frame more than a second of game time: at scale 1 a frame is worth 0.25
    // s, so 4 + 1; at scale 0.5 it is worth 0.125 s, so 8 + 1. At scale 0 game time stands still
    // and neither timer runs out.
    for (Case c : {Case{1.f, 5}, Case{0.5f, 9}, Case{0.f, -1}}) {
        eng::Time::SetTimeScale(c.timeScale);
        eng::Object* hiding = eng::Object::Create("Hiding");
        hiding->AddComponent<TimerActiveFalseObject>();
        // A Ref turns false once its object is destroyed, so it can be asked after the timer has
        // fired, where a raw pointer would dangle. The hiding object stays alive, and a plain
        // pointer is enough for it.
        eng::Ref<eng::Object> destroying = eng::Object::Create("Destroying");
        destroying->AddComponent<TimerDestroyObject>();
        // Left at -1 when nothing happens, which equals the expected value of the scale 0 case.
        int hiddenAt = -1, destroyedAt = -1;
        for (int frame = 1; frame <= 20; ++frame) {
            Frames(1);
            // The check for a negative value keeps the first frame found; later frames would
            // otherwise overwrite it.
            if (hiddenAt < 0 && !hiding->activeSelf()) hiddenAt = frame;
            if (destroyedAt < 0 && !destroying) destroyedAt = frame;
        }
        EXPECT_EQ(hiddenAt, c.framesShown) << "scale " << c.timeScale;
        EXPECT_EQ(destroyedAt, c.framesShown) << "scale " << c.timeScale;
        eng::Object::Destroy(hiding);
        // At scale 0 the timer never destroyed this object, so the test does it.
        if (destroying) eng::Object::Destroy(destroying.Get());
        Frames(1);
    }
}

TEST_F(OneShotEffectTest, HidingTimerStartsAgainEachTimeItIsShown) {
    eng::Time::SetTimeScale(1.f);
    eng::Object* object = eng::Object::Create("Notice");
    object->SetActive(false);
    auto* timer = object->AddComponent<TimerActiveFalseObject>();
    // Set while the object is hidden, so the first showing already counts from 0.5 s.
    timer->timer = 0.5f;
    object->SetActive(true);
    Frames(3);
    EXPECT_FALSE(object->activeSelf());
    object->SetActive(true);
    // No frame has run since the object was shown, so the countdown is refilled during SetActive
    // itself.
    EXPECT_FLOAT_EQ(timer->nowTimer, 0.5f);
    // Two frames use up exactly 0.5 s and the object is still there; it goes on the third, the
    // same extra frame as in the test above.
    Frames(2);
    EXPECT_TRUE(object->activeSelf());
    Frames(1);
    EXPECT_FALSE(object->activeSelf());
}

}  // namespace
