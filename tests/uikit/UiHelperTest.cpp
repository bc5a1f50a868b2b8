/*
 * Exercises two UI helpers with real frames and pointer events: an undrawn element that catches
 * taps, and a group that passes a button's tint on to the images below it and can recolour them.
 * The base fixture supplies the canvas, centred elements and taps, and the derived one builds a
 * button with nested images on top of it. Tints reach the images while frames run, so those tests
 * step the engine before they look. SetColor changes the images at once and is checked without a
 * step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "uikit/GraphicGroup.h"
#include "uikit/UICollider.h"

namespace {

// A 720 x 1280 canvas (a unit per pixel) with the event system, and taps like a player's.
class UiHelperTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Canvas::SetScreenSize({720, 1280});
        eng::EventSystem::Install(engine);
        canvasObject = eng::Object::Create("Canvas");
        canvasObject->AddComponent<eng::Canvas>();
    }
    void TearDown() override { eng::EventSystem::Uninstall(); }

    // An element of a size centred on the canvas.
    eng::Object* Element(const std::string& name, eng::Object* parent, glm::vec2 size) {
        // A null parent stands for the canvas.
        eng::Object* object = eng::Object::Create(name, parent ? parent : canvasObject);
        // With every reference point in the middle and no offset, nested elements are centred on
        // their parent too, so they all lie under (360, 640).
        object->AddComponent<eng::RectTransform>()->SetAnchoring(
            {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size});
        return object;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Step(1.f / 30);
    }
    void Tap(glm::vec2 point) {
        eng::Input::FeedPointerDown(point);
        Frames(1);
        eng::Input::FeedPointerUp(point);
        Frames(1);
    }
    // Draws into a fresh list, so the count covers this graphic alone and 0 means that it draws
    // nothing.
    static size_t Commands(const eng::Graphic& graphic) {
        eng::UiDrawList list;
        graphic.Draw(list);
        return list.commands.size();
    }

    eng::Engine engine;
    eng::Object* canvasObject = nullptr;
};

TEST_F(UiHelperTest, InvisibleBlockerCatchesTheTapMeantForTheButtonBehind) {
    eng::Object* buttonObject = Element("Button", nullptr, {300, 300});
    buttonObject->AddComponent<eng::Image>();
    int clicks = 0;
    buttonObject->AddComponent<eng::Button>()->onClick.AddListener([&] { ++clicks; });
    // Created after the button under the same parent, so it lies in front of it.
    eng::Object* blockerObject = Element("Blocker", nullptr, {200, 200});
    auto* blocker = blockerObject->AddComponent<UICollider>();
    Frames(1);

    EXPECT_EQ(Commands(*blocker), 0u) << "draws nothing";
    Tap({360, 640});
    EXPECT_EQ(clicks, 0) << "the blocker is over the button";
    // The button reaches 150 units from the centre and the blocker only 100, so a tap 125 to the
    // right hits the button alone.
    Tap({360 + 125, 640});
    EXPECT_EQ(clicks, 1) << "beside the blocker the button takes the tap";
    blockerObject->SetActive(false);
    Tap({360, 640});
    EXPECT_EQ(clicks, 2);
}

// A button whose target is a group over a frame image and a label image.
class GraphicGroupTest : public UiHelperTest {
  protected:
    void SetUp() override {
        UiHelperTest::SetUp();
        buttonObject = Element("Button", nullptr, {300, 120});
        // Added before the button, so the graphic that the button tints already exists when the
        // button is created.
        group = buttonObject->AddComponent<GraphicGroup>();
        button = buttonObject->AddComponent<eng::Button>();
        // Without a fade the tint jumps to its final value, and the tests can compare it exactly
        // after a couple of frames.
        button->colors.fadeDuration = 0.f;
        frame = Element("Frame", buttonObject, {300, 120})->AddComponent<eng::Image>();
        frame->color = {1, 0, 0, 1};
        // Placed under the frame and not directly under the button, so the tests also cover a
        // grandchild of the group.
        label = Element("Label", frame->object(), {200, 60})->AddComponent<eng::Image>();
        label->color = {0, 0, 1, 0.5f};
        Frames(1);
    }
    eng::Object* buttonObject = nullptr;
    GraphicGroup* group = nullptr;
    eng::Button* button = nullptr;
    eng::Image* frame = nullptr;
    eng::Image* label = nullptr;
};

TEST_F(GraphicGroupTest, GroupIsInvisibleAndTheButtonsTintReachesEveryDescendant) {
    EXPECT_EQ(Commands(*group), 0u);
    EXPECT_FALSE(group->raycastTarget);
    // The two are the frame and the label nested in it.
    ASSERT_EQ(group->canvasRenderers.size(), 2u);

    eng::Input::FeedPointerDown({360, 640});
    // The second frame leaves room for the group to pass the tint on, whichever of button and
    // group updates first within a frame.
    Frames(2);
    const glm::vec4 pressed = button->colors.pressed;
    EXPECT_EQ(group->tint(), pressed);
    EXPECT_EQ(frame->tint(), pressed);
    EXPECT_EQ(label->tint(), pressed);
    eng::Input::FeedPointerUp({360, 640});
    Frames(2);
    EXPECT_EQ(frame->tint(), glm::vec4(1.f));
    EXPECT_EQ(label->tint(), glm::vec4(1.f));
}

TEST_F(GraphicGroupTest, TintIsPassedOnOnlyWhenItChanges) {
    label->SetTint({0.2f, 0.2f, 0.2f, 1});  // set by someone else meanwhile
    Frames(3);
    EXPECT_EQ(label->tint(), glm::vec4(0.2f, 0.2f, 0.2f, 1)) << "the group's tint did not change";
    // A changed tint overwrites even the one set from outside, and oldColor then holds the value
    // last passed on.
    group->SetTint({0.5f, 0.5f, 0.5f, 1});
    Frames(1);
    EXPECT_EQ(label->tint(), glm::vec4(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(group->oldColor, glm::vec4(0.5f, 0.5f, 0.5f, 1));
}

TEST_F(GraphicGroupTest, SetColorRecoloursFromTheRecordedColours) {
    group->SetGraphic();
    ASSERT_EQ(group->graphics.size(), 2u) << "the group's own graphic is not collected";
    // Each channel multiplies the recorded one: the label's (0, 0, 1, 0.5) times 0.5 gives (0, 0,
    // 0.5, 0.25).
    group->SetColor({0.5f, 0.5f, 0.5f, 0.5f});
    EXPECT_EQ(frame->color, glm::vec4(0.5f, 0, 0, 0.5f));
    EXPECT_EQ(label->color, glm::vec4(0, 0, 0.5f, 0.25f));
    group->SetColor({1, 1, 1, 1});
    EXPECT_EQ(frame->color, glm::vec4(1, 0, 0, 1)) << "always from the recorded colour, not the last one";

    // A graphic without a recorded colour takes the colour itself.
    group->colors.pop_back();
    // The colours are matched to the graphics by index, and the label is last, so it is the one
    // left without an entry. A product would have given it (0, 0, 0.25, 0.5).
    group->SetColor({0.25f, 0.25f, 0.25f, 1});
    EXPECT_EQ(label->color, glm::vec4(0.25f, 0.25f, 0.25f, 1));

    // A collected graphic that is gone is passed over.
    eng::Object::Destroy(label->object());
    Frames(1);
    group->SetColor({1, 1, 1, 1});
    EXPECT_EQ(frame->color, glm::vec4(1, 0, 0, 1));
}

}  // namespace
