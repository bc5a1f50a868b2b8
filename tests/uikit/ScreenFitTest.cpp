/*
 * Checks how a camera picture is fitted to screens of other shapes and how a canvas element
 * follows a point in the world. The fitting tests run one table of screens against two fitter
 * classes through a shared template and compare the camera's viewport rectangle. The following
 * tests project the target through the camera themselves and compare the result with the marker's
 * place on the canvas. Screen sizes are global, so the fixture saves them when it is constructed
 * and restores them after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "uikit/AdjustAspect.h"
#include "uikit/FollowObject.h"
#include "uikit/OrrinAdjustAspect.h"

namespace {

// Puts the screen size back for the tests that come after.
class ScreenFitTest : public ::testing::Test {
  protected:
    void TearDown() override {
        eng::Screen::SetSize(savedWidth, savedHeight);
        eng::Canvas::SetScreenSize(savedCanvasScreen);
    }
    // These initializers run when the fixture is constructed, before SetUp or a test body changes
    // the sizes.
    int savedWidth = eng::Screen::width();
    int savedHeight = eng::Screen::height();
    glm::vec2 savedCanvasScreen = eng::Canvas::ScreenSize();
    eng::Engine engine;
};

struct FitCase {
    const char* what;
    float designWidth, designHeight;
    int screenWidth, screenHeight;
    // Fractions of the screen. Example: 9:16 on 900 x 2000 gives a picture 900 x 1600, so the
    // height is 1600 / 2000 = 0.8 with bars of 0.1 above and below. On 2000 x 900 the picture is
    // 506.25 wide, so the width is 0.253125 and x is (1 - 0.253125) / 2 = 0.3734375.
    eng::ViewportRect expected;
};

// Design 9:16 unless said otherwise.
const FitCase kFitCases[] = {
    {"portrait screen of the design's shape", 9, 16, 720, 1280, {0, 0, 1, 1}},
    {"portrait screen narrower than 9:16", 9, 16, 900, 2000, {0, 0.1f, 1, 0.8f}},
    {"portrait screen wider than 9:16", 9, 16, 1200, 1600, {0.125f, 0, 0.75f, 1}},
    {"landscape screen longer than 16:9", 9, 16, 2000, 900, {0.3734375f, 0, 0.253125f, 1}},
    {"landscape screen squarer than 16:9", 9, 16, 1600, 1200, {0.2890625f, 0, 0.421875f, 1}},
    {"landscape design on a squarer landscape screen", 16, 9, 1600, 1200, {0, 0.125f, 1, 0.75f}},
    {"landscape design on a longer landscape screen", 16, 9, 2000, 900, {0.1f, 0, 0.8f, 1}},
};

// Fitter needs public width and height members and has to fit the camera on its own object when
// that object becomes active.
template <typename Fitter>
void ExpectFits() {
    for (const FitCase& c : kFitCases) {
        eng::Screen::SetSize(c.screenWidth, c.screenHeight);
        eng::Object* object = eng::Object::Create("Camera");
        // Kept inactive until the design size is set; otherwise the fitter could run with its
        // default size.
        object->SetActive(false);
        auto* camera = object->AddComponent<eng::Camera>();
        auto* fitter = object->AddComponent<Fitter>();
        fitter->width = c.designWidth;
        fitter->height = c.designHeight;
        object->SetActive(true);
        EXPECT_NEAR(camera->rect.x, c.expected.x, 1e-5f) << c.what;
        EXPECT_NEAR(camera->rect.y, c.expected.y, 1e-5f) << c.what;
        EXPECT_NEAR(camera->rect.width, c.expected.width, 1e-5f) << c.what;
        EXPECT_NEAR(camera->rect.height, c.expected.height, 1e-5f) << c.what;
        eng::Object::Destroy(object);
        // A free function has no fixture member to use, so it steps the current engine, letting a
        // frame pass before the next case.
        eng::Engine::Current()->Step(1.f / 30);
    }
}

TEST_F(ScreenFitTest, CameraPictureFitsEveryScreenWithBars) {
    ExpectFits<AdjustAspect>();
}

TEST_F(ScreenFitTest, SharedLibraryCopyFitsTheSame) {
    ExpectFits<Orrin::AdjustAspect>();
}

TEST_F(ScreenFitTest, FitterUsesItsTargetCameraOverItsOwnAndTheStaticFormIs9By16) {
    eng::Screen::SetSize(900, 2000);
    eng::Object* main = eng::Object::Create("Main");
    auto* target = main->AddComponent<eng::Camera>();
    eng::Object* holder = eng::Object::Create("Holder");
    holder->SetActive(false);
    auto* own = holder->AddComponent<eng::Camera>();
    // Width and height stay at their defaults, which have to give the same 0.8 as a 9:16 design on
    // this screen.
    holder->AddComponent<AdjustAspect>()->target = target;
    holder->SetActive(true);
    EXPECT_NEAR(target->rect.height, 0.8f, 1e-5f);
    // The camera beside the fitter must keep its untouched full rectangle, as the target takes
    // precedence.
    EXPECT_EQ(own->rect, eng::ViewportRect{});

    // The static form works on the camera of the object it is given, even though the fitter on
    // that object names another target.
    AdjustAspect::Adjust(holder);
    EXPECT_NEAR(own->rect.height, 0.8f, 1e-5f);
}

TEST_F(ScreenFitTest, MissingCameraIsLoggedAndNothingChanges) {
    eng::Screen::SetSize(900, 2000);
    {
        eng::LogCapture log;
        eng::Object* bare = eng::Object::Create("NoCamera");
        // The object is already active, so adding the component runs the fit and logs at once.
        bare->AddComponent<AdjustAspect>();
        EXPECT_TRUE(log.Contains("gameObjectにCameraのComponentが付いていません。"));
        AdjustAspect::Adjust(bare);
        // One entry from the component and one from the static call.
        EXPECT_EQ(log.Entries().size(), 2u);
    }
    {
        eng::LogCapture log;
        // The casts select the overload, since a bare nullptr does not say whether an object or a
        // camera is meant.
        AdjustAspect::Adjust(static_cast<eng::Object*>(nullptr));
        AdjustAspect::Adjust(static_cast<eng::Camera*>(nullptr), 9, 16);
        EXPECT_TRUE(log.Contains("cameraが設定されていません。"));
        EXPECT_EQ(log.Entries().size(), 2u);
    }
    eng::Object* object = eng::Object::Create("Destroyed target");
    object->SetActive(false);
    auto* own = object->AddComponent<eng::Camera>();
    auto* fitter = object->AddComponent<AdjustAspect>();
    eng::Object* other = eng::Object::Create("Other");
    fitter->target = other->AddComponent<eng::Camera>();
    eng::Object::Destroy(other);
    // The step lets the destruction take effect before the fitter looks at its target.
    engine.Step(1.f / 30);
    object->SetActive(true);  // the target is gone: the own camera is used
    EXPECT_NEAR(own->rect.height, 0.8f, 1e-5f);
}

// A camera at the origin looking along +Z and a full-screen canvas with a centred panel; the screen is
// 720 x 1280, one canvas unit per pixel.
class FollowObjectTest : public ScreenFitTest {
  protected:
    // Replaces no other setup; the saved sizes are still restored by the inherited TearDown.
    void SetUp() override {
        eng::Screen::SetSize(720, 1280);
        eng::Canvas::SetScreenSize({720, 1280});
        camera = eng::Object::Create("Main Camera")->AddComponent<eng::Camera>();
        // No test hands this camera to the follower, so it has to be found as the main camera.
        camera->object()->SetTag("MainCamera");
        eng::Object* canvasObject = eng::Object::Create("Canvas");
        canvasObject->AddComponent<eng::Canvas>();
        panel = eng::Object::Create("Panel", canvasObject);
        // The panel is shifted 100 units from the canvas centre. A position worked out for the
        // canvas but applied inside the panel would therefore be visibly off.
        panel->AddComponent<eng::RectTransform>()->SetAnchoring(
            {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {400, 400}});
        marker = eng::Object::Create("Marker", panel);
        marker->AddComponent<eng::RectTransform>()->SetSize({50, 50});
        target = eng::Object::Create("Tile");
    }
    // Where the marker sits on the canvas (its pivot in world units).
    glm::vec2 MarkerOnCanvas() { return glm::vec2(marker->transform().position()); }

    eng::Camera* camera = nullptr;
    eng::Object* panel = nullptr;
    eng::Object* marker = nullptr;
    eng::Object* target = nullptr;
};

TEST_F(FollowObjectTest, ElementStaysOverTheProjectedPointAsItMoves) {
    auto* follow = marker->AddComponent<FollowObject>();
    // Nothing set this: the component picks up the marker's parent when it is added.
    EXPECT_EQ(follow->parentRectTrans.Get(), panel->GetComponent<eng::RectTransform>());
    follow->targetTrans = target;
    follow->offset = {0, 1, 0};
    // The points differ in depth as well as direction, so the perspective division matters to the
    // result.
    for (glm::vec3 position : {glm::vec3(0, 0, 10), glm::vec3(2, -3, 12), glm::vec3(-1, 4, 20)}) {
        target->transform().SetPosition(position);
        engine.Step(1.f / 30);
        engine.Step(1.f / 30);  // a second layout pass keeps the element where it was put
        glm::vec2 expected(camera->WorldToScreenPoint(position + follow->offset));
        glm::vec2 actual = MarkerOnCanvas();
        EXPECT_NEAR(actual.x, expected.x, 1e-2f) << position.x << "," << position.y;
        EXPECT_NEAR(actual.y, expected.y, 1e-2f) << position.x << "," << position.y;
        // The projected point's depth must not end up in the element, which stays in the plane of
        // its panel.
        EXPECT_FLOAT_EQ(marker->transform().localPosition().z, 0.f);
    }
}

TEST_F(FollowObjectTest, ElementStaysPutWithoutATargetOrCamera) {
    auto* follow = marker->AddComponent<FollowObject>();
    engine.Step(1.f / 30);
    glm::vec2 start = MarkerOnCanvas();
    // Off the camera's axis, so the marker would visibly move if it followed by mistake.
    target->transform().SetPosition({3, 3, 10});
    engine.Step(1.f / 30);
    EXPECT_EQ(MarkerOnCanvas(), start) << "no target";
    follow->targetTrans = target;
    camera->SetEnabled(false);
    engine.Step(1.f / 30);
    EXPECT_EQ(MarkerOnCanvas(), start) << "no camera";
    // Cleared before the camera comes back; otherwise the next step would move the marker and
    // spoil the comparison with its start.
    follow->targetTrans = nullptr;
    camera->SetEnabled(true);
    eng::Ref<eng::Object> gone = target;
    eng::Object::Destroy(target);
    engine.Step(1.f / 30);
    // Assigned after the object is gone, so this covers a target that was set but no longer
    // exists, unlike the null target above.
    follow->targetTrans = gone;
    engine.Step(1.f / 30);
    EXPECT_EQ(MarkerOnCanvas(), start) << "target destroyed";
}

}  // namespace
