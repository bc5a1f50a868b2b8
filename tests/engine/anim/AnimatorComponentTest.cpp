/*
 * Runs the Animator component inside a live engine on a small tree of UI objects. Setting a
 * controller writes the first pose to the objects, and each engine step then moves the animation
 * on and writes again. The tests read results back from transforms, canvas groups, images and
 * active flags, not from the animator alone. Time scale is shared state, so the fixture puts it
 * back after every test.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/AnimationLoader.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace eng;

namespace {

constexpr float kFrame = 1.0f / 30.0f;

std::shared_ptr<AnimatorController> Controller(const std::string& json) {
    std::string error;
    auto controller = AnimationLoader::ParseControllerText(json, nullptr, error);
    // EXPECT is used because the ASSERT macros need a function that returns void.
    EXPECT_TRUE(controller) << error;
    return controller;
}

class AnimatorComponent : public ::testing::Test {
  protected:
    // Names and nesting matter: curve paths are resolved from the animator's own object, so
    // "Frame/Icon" is found from Dialog.
    void SetUp() override {
        Object* canvas = Object::Create("Canvas");
        canvas->AddComponent<Canvas>();
        dialog = Object::Create("Dialog", canvas);
        dialog->AddComponent<RectTransform>();
        frame = Object::Create("Frame", dialog);
        frame->AddComponent<RectTransform>();
        frame->AddComponent<Image>();
        icon = Object::Create("Icon", frame);
        icon->AddComponent<Image>()->sprite = "key_0";
    }
    // The scale is set through a static call and would otherwise carry a paused clock over into
    // the next test.
    void TearDown() override { Time::SetTimeScale(1.0f); }

    Engine engine;
    Object* dialog = nullptr;
    Object* frame = nullptr;
    Object* icon = nullptr;
};

}  // namespace

TEST_F(AnimatorComponent, DialogOpenAnimationScalesAndFadesTheFrame) {
    auto* animator = frame->AddComponent<Animator>();
    animator->SetController(AnimationLibrary::LoadController("Animation/DialogFrameOpenAnimation"));
    ASSERT_TRUE(animator->HasController());
    EXPECT_EQ(animator->currentStateName(), "Open");
    // The first pose shows at once, before any frame has run.
    EXPECT_NEAR(frame->transform().localScale().x, 0.6f, 1e-4f);
    // SetUp gives Frame no CanvasGroup, so the test relies on one having been added by the time
    // the first pose is written.
    EXPECT_NEAR(frame->GetComponent<CanvasGroup>()->alpha, 0.0f, 1e-4f);
    animator->SetSpeed(1.2f);
    // Ten frames of 1/30 s at speed 1.2 cover 0.4 s of the clip.
    for (int i = 0; i < 10; ++i) engine.Step(kFrame);
    EXPECT_GE(animator->normalizedTime(), 1.0f);
    EXPECT_NEAR(frame->transform().localScale().y, 1.0f, 1e-4f);
    EXPECT_NEAR(frame->GetComponent<CanvasGroup>()->alpha, 1.0f, 1e-4f);
}

TEST_F(AnimatorComponent, DrivesChildrenByPathOnGameOrRealTime) {
    // "Frame/Missing" matches no object; its curve must be passed over without disturbing the
    // others.
    auto controller = Controller(R"({"states": [{"name": "In", "clip": {"length": 1, "curves": [
        {"path": "Frame", "property": "position.y", "tangent": "linear", "keys": [[0, 50], [1, 0]]},
        {"path": "Frame/Icon", "property": "active", "keys": [[0, 0], [0.5, 1]]},
        {"path": "Frame/Missing", "property": "alpha", "keys": [[0, 0], [1, 1]]}],
        "sprites": [{"path": "Frame/Icon", "keys": [[0, "key_0"], [0.5, "key_1"]]}]}}]})");
    for (bool unscaled : {false, true}) {
        auto* animator = dialog->AddComponent<Animator>();
        animator->updateMode = unscaled ? Animator::UpdateMode::UnscaledTime : Animator::UpdateMode::Normal;
        animator->SetController(controller);
        EXPECT_FALSE(icon->activeSelf());
        Time::SetTimeScale(0.0f);  // a paused game
        // 18 frames are 0.6 s of real time but no game time, so the unscaled animator reaches 0.6
        // and the normal one stays at 0.
        for (int i = 0; i < 18; ++i) engine.Step(kFrame);
        float expected = unscaled ? 0.6f : 0.0f;
        EXPECT_NEAR(animator->normalizedTime(), expected, 1e-3f) << unscaled;
        // In real time the offset is 50 * (1 - 0.6) = 20. The icon's keys at 0.5 s have passed by
        // then as well, which switches it on and changes its sprite.
        EXPECT_NEAR(frame->GetComponent<RectTransform>()->anchoredPosition().y, 50.0f * (1 - expected),
                    1e-2f);
        EXPECT_EQ(icon->activeSelf(), unscaled);
        EXPECT_EQ(icon->GetComponent<Image>()->sprite, unscaled ? "key_1" : "key_0");
        Time::SetTimeScale(1.0f);
        // The step after this runs a frame before the second round adds its own animator to the
        // same Dialog.
        Object::Destroy(animator);
        engine.Step(kFrame);
    }
}

TEST_F(AnimatorComponent, DisabledAnimatorHoldsItsTime) {
    auto* animator = frame->AddComponent<Animator>();
    animator->SetController(Controller(R"({"states": [
        {"name": "In", "clip": {"length": 1, "curves": [{"property": "scale.x", "keys": [[0, 0], [1, 1]]}]}},
        {"name": "Tap", "clip": {"length": 0.5, "curves": [{"property": "scale.x", "keys": [[0, 1], [0.5, 2]]}]}}]})"));
    for (int i = 0; i < 15; ++i) engine.Step(kFrame);
    animator->SetEnabled(false);
    float held = animator->normalizedTime();
    for (int i = 0; i < 15; ++i) engine.Step(kFrame);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), held);
    animator->SetEnabled(true);
    ASSERT_TRUE(animator->CrossFade("Tap", 0.2f));
    int hash = animator->currentStateHash();
    // The target counts as the current state from the moment the fade starts, not once it is over.
    EXPECT_EQ(hash, StateNameHash("Tap"));
    EXPECT_TRUE(animator->IsInTransition());
    // Half a second outlasts the 0.2 s fade and brings Tap to its last key, where the scale is 2.
    for (int i = 0; i < 15; ++i) engine.Step(kFrame);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_NEAR(frame->transform().localScale().x, 2.0f, 1e-4f);
}

TEST_F(AnimatorComponent, SampleClipWritesWithoutAnAnimator) {
    auto controller = Controller(
        R"({"curves": [{"property": "rotation.z", "tangent": "linear", "keys": [[0, 0], [2, 90]]}]})");
    // The clip sets no length, so it runs to its last key at 2 s; sampling at 1 s gives half of 90
    // degrees.
    Animator::SampleClip(*frame, *controller->states[0].clip, 1.0f);
    EXPECT_NEAR(frame->transform().localEulerAngles().z, 45.0f, 1e-3f);
}
