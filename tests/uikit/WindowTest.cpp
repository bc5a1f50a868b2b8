/*
 * Steps window animations at a fixed frame time and checks the animated values halfway and at the
 * end, along with the flags and objects that change around them. One fixture drives a Window with
 * a backdrop, a canvas group and a blocker, the other a FullScreenWindow whose layer fades in
 * before its content panel moves. Open and Close start an animation that later frames carry on,
 * except for the type None, which finishes inside the call. The expected values therefore depend
 * on counting steps, and a request made while an animation runs is dropped.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "uikit/Ease.h"
#include "uikit/FullScreenWindow.h"
#include "uikit/Window.h"

namespace {

constexpr float kStep = 0.05f;  // animations of 0.2 s take four steps

// The height rises evenly from 0 to 100 over the clip, so the y position read back is the
// percentage of the clip that has been played.
std::shared_ptr<const eng::AnimationClip> RiseClip() {
    std::string error;
    auto clip = eng::AnimationLoader::ParseClip(nlohmann::json::parse(R"({"name": "Rise", "length": 1,
            "curves": [{"property": "position.y", "tangent": "linear", "keys": [[0, 0], [1, 100]]}]})"),
                                                error);
    return clip;
}

float ScaleX(eng::Object* o) {
    return o->transform().localScale().x;
}
float ScaleY(eng::Object* o) {
    return o->transform().localScale().y;
}
float PosY(eng::Object* o) {
    return o->GetComponent<eng::RectTransform>()->anchoredPosition().y;
}

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.Step(kStep);  // so the first step of a request sees a frame time
        root = eng::Object::Create("Window");
        root->AddComponent<eng::RectTransform>();
        // Switched off before the Window is added, so every test begins with a closed window.
        root->SetActive(false);
        window = root->AddComponent<Window>();
        window->canvasGroup = root->AddComponent<eng::CanvasGroup>();
        // The backdrop and the blocker stand outside the window's own tree, so the window has to
        // switch them on and off itself.
        eng::Object* backdrop = eng::Object::Create("Backdrop");
        backdrop->AddComponent<eng::RectTransform>();
        window->background = backdrop->AddComponent<eng::Image>();
        backdrop->SetActive(false);
        blocker = eng::Object::Create("Blocker");
        blocker->SetActive(false);
        window->endMyFillter = blocker;
    }
    // The time scale is global and outlives the fixture, so a paused test would otherwise freeze
    // the ones after it.
    void TearDown() override { eng::Time::SetTimeScale(1.f); }
    void Frames(int count) { engine.Run(count, kStep); }

    eng::Engine engine;
    eng::Object* root = nullptr;
    eng::Object* blocker = nullptr;
    Window* window = nullptr;
};

// Expected values of one type. The halfway point comes after a single frame because the request
// itself already takes a step: 0.05 s of 0.2 s inside the call is t = 0.25, and the next frame
// makes it 0.5.
struct AnimCase {
    Window::AnimType type;
    // Reads the one value by which this type is judged.
    float (*read)(eng::Object*);
    float openMid;  // at t = 0.5
    float openEnd;
    float closeMid;
    float closeEnd;
};

// The back-eased types overshoot, so their halfway values come from the Ease functions and not
// from a plain mean. The others are linear: LinearScale runs between 0.8 and 1 and passes 0.9,
// Curtain runs between 1200 and 0 and passes 600. Alpha leaves the transform alone, hence 1
// throughout, and its fade shows in the canvas group.
const AnimCase kWindowCases[] = {
    {Window::AnimType::PoppingScale, ScaleX, Ease::OutBack(0, 1, 0.5f), 1.f, Ease::InBack(1, 0, 0.5f), 0.f},
    {Window::AnimType::Slide_Up, PosY, Ease::OutBack(-1200, 0, 0.5f), 0.f, Ease::InBack(0, -1200, 0.5f),
     -1200.f},
    {Window::AnimType::Curtain, PosY, 600.f, 0.f, 600.f, 1200.f},
    {Window::AnimType::ScaleY, ScaleY, 0.5f, 1.f, 0.5f, 0.f},
    {Window::AnimType::LinearScale, ScaleX, 0.9f, 1.f, 0.9f, 0.8f},
    {Window::AnimType::Alpha, ScaleX, 1.f, 1.f, 1.f, 1.f},
    {Window::AnimType::AnimationClip, ScaleY, 0.5f, 1.f, 0.5f, 0.f},  // no clip: plays as ScaleY
};

// One window plays all types in turn, so each case has to end fully closed or the next Open would
// be dropped. It also shows that opening clears what the last type left behind: LinearScale closes
// at a scale of 0.8, yet Alpha expects 1 straight afterwards.
TEST_F(WindowTest, EveryAnimTypeMovesItsValueWithTheBackdropAndGroupAlongside) {
    for (const AnimCase& c : kWindowCases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        window->openAnimType = window->closeAnimType = c.type;
        window->Open();
        EXPECT_TRUE(window->isAnimated);
        EXPECT_TRUE(blocker->activeSelf());
        Frames(1);
        EXPECT_NEAR(c.read(root), c.openMid, 1e-3f);
        // The backdrop fades to 0.7 and not to 1, so halfway is 0.35.
        EXPECT_NEAR(window->background->color.a, 0.35f, 1e-4f);
        EXPECT_NEAR(window->canvasGroup->alpha, 0.5f, 1e-4f);
        // Two more steps bring t to 1, and the others leave time for the animation to wind up and
        // release the blocker.
        Frames(4);
        EXPECT_FALSE(window->isAnimated);
        EXPECT_FALSE(blocker->activeSelf());
        EXPECT_NEAR(c.read(root), c.openEnd, 1e-4f);
        EXPECT_FLOAT_EQ(window->background->color.a, 0.7f);
        EXPECT_FLOAT_EQ(window->canvasGroup->alpha, 1.f);

        window->Close();
        Frames(1);
        EXPECT_NEAR(c.read(root), c.closeMid, 1e-3f);
        EXPECT_NEAR(window->canvasGroup->alpha, 0.5f, 1e-4f);
        Frames(4);
        EXPECT_NEAR(c.read(root), c.closeEnd, 1e-4f);
        EXPECT_FALSE(root->activeSelf());
        EXPECT_FALSE(window->background->object()->activeSelf());
        EXPECT_FALSE(window->isAnimated);
    }
}

TEST_F(WindowTest, NoneCompletesAtOnceAndClipsPlayForwardsThenBackwards) {
    int opened = 0;
    window->openCompleteEvent.AddListener([&] { ++opened; });
    window->openAnimType = window->closeAnimType = Window::AnimType::None;
    window->Open();
    // No frame has run since Open, so the event was raised inside the call.
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(window->isAnimated);
    EXPECT_FLOAT_EQ(window->canvasGroup->alpha, 1.f);
    window->Close();
    EXPECT_FALSE(root->activeSelf());

    window->openAnimType = window->closeAnimType = Window::AnimType::AnimationClip;
    // The clip lasts 1 s but is played within the window's 0.2 s, so two steps already reach its
    // middle, a height of 50.
    window->openAnimationClip = window->closeAnimationClip = RiseClip();
    window->Open();
    Frames(1);
    EXPECT_NEAR(PosY(root), 50.f, 1e-3f);
    Frames(4);
    EXPECT_NEAR(PosY(root), 100.f, 1e-3f);
    window->Close();
    // Together with the step inside Close this makes three of four, t = 0.75, which leaves the
    // reversed clip at 0.25 and the height at 25.
    Frames(2);
    EXPECT_NEAR(PosY(root), 25.f, 1e-3f) << "closing plays the clip backwards";
    Frames(3);
    EXPECT_NEAR(PosY(root), 0.f, 1e-3f);
}

// A type passed to Open holds for that call only, and the stored type keeps its default. The Close
// one frame into the opening is not kept for later either: five frames on, the window is still
// open.
TEST_F(WindowTest, RequestsDuringAnAnimationAreDroppedAndOneOffTypesDoNotStick) {
    window->Open(Window::AnimType::Slide_Up, {});
    EXPECT_EQ(window->openAnimType, Window::AnimType::LinearScale);
    Frames(1);
    EXPECT_NEAR(PosY(root), Ease::OutBack(-1200, 0, 0.5f), 1e-3f) << "this opening slides";
    window->Close();  // dropped
    Frames(5);
    EXPECT_TRUE(window->isOpened());
    EXPECT_TRUE(window->openFlag());
    window->Open();  // already open: only the flag
    EXPECT_FALSE(window->isAnimated);
    window->Close();
    Frames(5);
    window->Open();
    Frames(1);
    EXPECT_NEAR(ScaleX(root), 0.9f, 1e-4f) << "the next opening scales again";
    EXPECT_NEAR(PosY(root), 0.f, 1e-4f);
}

TEST_F(WindowTest, HiddenObjectsGoWhenOpenedAndComeBackWhenClosingStarts) {
    eng::Object* behind = eng::Object::Create("Behind");
    window->Open({eng::Ref<eng::Object>(behind)});
    // Three of the four steps are done here, so the window is still opening and must not yet have
    // hidden what lies behind it.
    Frames(2);
    EXPECT_TRUE(behind->activeSelf());
    Frames(3);
    EXPECT_FALSE(behind->activeSelf());
    window->Close();
    // No frame runs after Close, so the object is back before the window starts to uncover it.
    EXPECT_TRUE(behind->activeSelf());
}

TEST_F(WindowTest, AutoCloseCountsGameTimeAfterTheOpening) {
    window->SetAutoCloseTime(2.f);
    window->Open();
    // The count starts only once the opening is over, so at most a step or so of the 2 s has gone
    // by now.
    Frames(5);
    EXPECT_GT(window->autoCloseCount, 1.9f);
    EXPECT_LE(window->autoCloseCount, 2.f);
    // These 36 frames take 1.8 s and leave more than 0.1 s of the count. The next 4 take another
    // 0.2 s, which uses up even a full 2 s and starts the closing without leaving time to finish
    // it.
    Frames(36);
    EXPECT_TRUE(window->isOpened());
    EXPECT_FALSE(window->isAnimated);
    Frames(4);
    EXPECT_TRUE(window->isAnimated) << "closing by itself";
    Frames(5);
    EXPECT_FALSE(window->isOpened());
}

TEST_F(WindowTest, PausedGameFreezesWindowsUnlessTheyIgnoreTimeScale) {
    // With a scale of 0 each frame adds no game time, so the animation keeps its place however
    // many frames run.
    eng::Time::SetTimeScale(0.f);
    window->Open();
    Frames(10);
    EXPECT_TRUE(window->isAnimated) << "frozen";
    window->ignoreTimeScale = true;
    // This window is given no backdrop, canvas group or blocker, so it also shows that a window
    // works without them.
    eng::Object* other = eng::Object::Create("Other");
    other->SetActive(false);
    auto* free = other->AddComponent<Window>();
    // Set before Open, so that the step taken inside the call ignores the time scale as well.
    free->ignoreTimeScale = true;
    free->Open();
    Frames(5);
    EXPECT_FALSE(free->isAnimated);
    EXPECT_FLOAT_EQ(ScaleX(other), 1.f);
}

// A full-screen layer with its content panel at rest at the origin.
class FullScreenWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.Step(kStep);
        layer = eng::Object::Create("Screen");
        layer->AddComponent<eng::RectTransform>();
        layer->SetActive(false);
        content = eng::Object::Create("Content", layer);
        content->AddComponent<eng::RectTransform>();
        screen = layer->AddComponent<FullScreenWindow>();
        screen->contentWindow = content;
        screen->contentCanvasGroup = content->AddComponent<eng::CanvasGroup>();
    }
    void Frames(int count) { engine.Run(count, kStep); }
    // Runs until the content panel is shown (the layer has faded in and the pause is over).
    void FramesUntilContentShows() {
        // Gives up after 40 frames, 2 s of game time, so content that never appears fails the
        // check below instead of looping for ever. A failed ASSERT leaves only this helper, and
        // the calling test carries on.
        for (int i = 0; i < 40 && !content->activeSelf(); ++i) Frames(1);
        ASSERT_TRUE(content->activeSelf());
    }

    eng::Engine engine;
    eng::Object* layer = nullptr;
    eng::Object* content = nullptr;
    FullScreenWindow* screen = nullptr;
};

TEST_F(FullScreenWindowTest, LayerFadesThenContentMovesUpAndClosingReverses) {
    screen->Open();
    EXPECT_TRUE(layer->activeSelf());
    EXPECT_FALSE(content->activeSelf()) << "the content waits for the layer";
    Frames(1);
    EXPECT_NEAR(screen->screenCanvasGroup()->alpha, 0.5f, 1e-4f);
    Frames(4 + 2);  // layer done, then the pause
    EXPECT_EQ(screen->screenCanvasGroup()->alpha, 1.f);
    // The frame after the pause switches the content on and already takes the first step of its
    // movement, which starts below the resting place.
    Frames(1);
    ASSERT_TRUE(content->activeSelf());
    EXPECT_LT(PosY(content), 0.f);
    Frames(6);
    EXPECT_FALSE(screen->isAnimated);
    EXPECT_TRUE(screen->isOpened());
    EXPECT_NEAR(PosY(content), 0.f, 1e-4f);
    EXPECT_EQ(screen->contentCanvasGroup->alpha, 1.f);

    screen->Close();
    // 30 frames are 1.5 s, enough for the content and the layer to go one after the other. The
    // content ends 100 below its resting place, where the next opening can start.
    Frames(30);
    EXPECT_FALSE(layer->activeSelf());
    EXPECT_FALSE(screen->isOpened());
    EXPECT_EQ(screen->screenCanvasGroup()->alpha, 0.f);
    EXPECT_NEAR(PosY(content), -100.f, 1e-4f);
}

TEST_F(FullScreenWindowTest, OneOffTypeIsPlayedAndClipWithoutAClipPlaysScaleY) {
    struct Case {
        FullScreenWindow::AnimType type;
        float (*read)(eng::Object*);
        float mid;
    };
    const Case cases[] = {
        {FullScreenWindow::AnimType::Slide_Up, PosY, Ease::OutBack(-1200, 0, 0.5f)},
        {FullScreenWindow::AnimType::AnimationClip, ScaleY, 0.5f},
        {FullScreenWindow::AnimType::Alpha, ScaleY, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        screen->Open(c.type, {});
        EXPECT_EQ(screen->openAnimType, FullScreenWindow::AnimType::MoveUp);
        FramesUntilContentShows();
        // The frame that showed the content took its first step, so one more brings it to t = 0.5.
        Frames(1);
        EXPECT_NEAR(c.read(content), c.mid, 1e-3f);
        EXPECT_NEAR(screen->contentCanvasGroup->alpha, 0.5f, 1e-4f);
        Frames(5);
        EXPECT_FALSE(screen->isAnimated);
        // None closes the whole screen within the call, so the next case can open it without
        // running any frames.
        screen->Close(FullScreenWindow::AnimType::None);
        EXPECT_FALSE(layer->activeSelf());
    }
}

TEST_F(FullScreenWindowTest, RequestsMatchingTheFlagOrDuringAnimationAreDropped) {
    screen->Open();
    Frames(2);
    screen->Close();  // dropped: animating
    screen->Open();   // dropped: already flagged open
    // The opening needs about 14 frames for the fade, the pause and the content, so 20 see it
    // through.
    Frames(20);
    EXPECT_TRUE(screen->isOpened());
    screen->Open();
    EXPECT_FALSE(screen->isAnimated);
}

}  // namespace
