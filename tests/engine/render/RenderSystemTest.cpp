/*
 * Runs whole engine frames and checks that the picture, the picking rays and the redraw counters
 * agree. Each test builds objects in the fixture's engine, steps it once per frame through the
 * installed render system and reads the framebuffer back. Overlays are callbacks that draw the
 * interface over the camera views in the same step. Scene changes made between two frames show up
 * in the second one, both in its pixels and in the count of views drawn.
 */
#include <gtest/gtest.h>

#include "GlContext.h"
#include "PixelProbe.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace {

class RenderSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Has to come first, since the next line already takes the window from the GL context.
        REQUIRE_GL();
        render = std::make_unique<eng::RenderSystem>(GlContext::Get().Window());
        std::string error;
        ASSERT_TRUE(render->Initialize(&error)) << error;
        render->Install(engine);
        box = eng::Mesh::Create(eng::MeshData::Box(glm::vec3(1.0f)));
        eng::Object* sun = eng::Object::Create("Sun");
        sun->transform().SetLocalEulerAngles({50, 0, 0});
        // Without shadows the box colours depend only on the tint and the angle to the light,
        // which keeps the colour checks simple.
        sun->AddComponent<eng::Light>()->shadows = false;
    }

    // Gives the object both a mesh and a collider, so that what is drawn can also be hit by a ray.
    // The boxes share one mesh and differ by the colour in their own renderer. The position is
    // relative to the parent, if there is one.
    eng::Object* AddBox(const std::string& name, const glm::vec3& position, const eng::Color& color,
                        eng::Object* parent = nullptr) {
        eng::Object* object = eng::Object::Create(name, parent);
        object->transform().SetLocalPosition(position);
        auto* renderer = object->AddComponent<eng::MeshRenderer>();
        renderer->mesh = box;
        renderer->material.color = color;
        object->AddComponent<eng::BoxCollider>();
        object->SetTag("Piece");
        return object;
    }

    PixelProbe Frame() {
        // The step does the drawing, so the pixels may only be read after it.
        engine.Step(1.0f / 30);
        const eng::PixelRect frame = render->Frame();
        return PixelProbe{frame.width, frame.height, render->Device().ReadPixels(frame)};
    }

    // Declared before the render system installed into it, so it is destroyed after that system.
    eng::Engine engine;
    std::unique_ptr<eng::RenderSystem> render;
    std::shared_ptr<eng::Mesh> box;
};

TEST_F(RenderSystemTest, CameraUnderATiltedParentSeesWhatItsRayPicks) {
    // A rig above and in front of the origin, tilted down 45 degrees; the camera moves along its axis.
    eng::Object* rig = eng::Object::Create("Rig");
    rig->transform().SetLocalPosition({0, 6, -6});
    rig->transform().SetLocalEulerAngles({45, 0, 0});
    eng::Object* cameraObject = eng::Object::Create("Main Camera", rig);
    // Two units along the tilted axis take the camera from (0, 6, -6) to about (0, 4.59, -4.59),
    // still looking at the origin.
    cameraObject->transform().SetLocalPosition({0, 0, 2});
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<eng::Camera>();
    camera->backgroundColor = eng::Color(0, 0, 0);
    AddBox("Low", {0, 0, 0}, eng::Color(1, 0, 0));
    AddBox("High", {0, 1, 0}, eng::Color(0, 0, 1));  // stacked on top: nearer the camera

    PixelProbe frame = Frame();
    ASSERT_EQ(eng::Camera::main(), camera);
    EXPECT_EQ(eng::Screen::width(), frame.width);
    // The point in the middle of the upper box's front face lies, seen from the camera, in front of
    // the centre of the lower box's top: the ray through it picks the nearer, upper box.
    const glm::vec3 top = camera->WorldToScreenPoint({0, 1.0f, -0.5f});
    // Screen points count y from the bottom, probe rows from the top: a y of 0 becomes row height
    // - 1. The ray below takes the screen point unflipped.
    const int x = static_cast<int>(top.x), y = frame.height - 1 - static_cast<int>(top.y);
    EXPECT_TRUE(frame.IsBluish(x, y));
    auto hit = eng::Physics::Raycast(camera->ScreenPointToRay({top.x, top.y}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "High");

    // Hidden tiles are neither drawn nor picked.
    eng::Object::FindObject("High")->SetActive(false);
    frame = Frame();
    EXPECT_FALSE(frame.IsBluish(x, y));
    // The same ray now goes on past the hidden box and meets the top of the lower one, at y 0.5
    // and z about 0.07.
    hit = eng::Physics::Raycast(camera->ScreenPointToRay({top.x, top.y}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Low");
    EXPECT_TRUE(frame.IsReddish(x, y));
}

TEST_F(RenderSystemTest, FittedViewportLeavesBlackBarsAndOverlaysDrawOnTop) {
    eng::Object* cameraObject = eng::Object::Create("Camera");
    cameraObject->transform().SetLocalPosition({0, 0, -5});
    auto* camera = cameraObject->AddComponent<eng::Camera>();
    camera->backgroundColor = eng::Color(0, 1, 0);
    // Left half of the screen only.
    camera->rect = eng::ViewportRect{0, 0, 0.5f, 1};
    bool overlayRan = false;
    // The callback holds references to locals of the test, so no frame may be stepped once the
    // test body has ended.
    render->AddOverlay(0, [&](eng::Renderer2D& ui, const eng::PixelRect& screen) {
        overlayRan = true;
        ui.Begin(screen, {720, 1280});
        // The strip fills the canvas from 1180 to 1280. At a scale of 0.25 these are rows 295 to
        // 320, so the row two above the bottom edge lies inside it.
        ui.DrawRect({0, 1180, 720, 100}, eng::Color(1, 0, 0));
        ui.End();
    });
    PixelProbe frame = Frame();
    EXPECT_TRUE(overlayRan);
    EXPECT_TRUE(frame.IsGreenish(frame.width / 4, frame.height / 2));
    const auto bar = frame.At(frame.width * 3 / 4, frame.height / 2);
    // The background is green, so a sum of zero proves that the camera's clear stayed within its
    // own half.
    EXPECT_EQ(bar.r + bar.g + bar.b, 0);
    EXPECT_TRUE(frame.IsReddish(frame.width * 3 / 4, frame.height - 2));
    EXPECT_GE(render->LastFrameDrawCalls(), 1);

    // A tap on the bar gives a ray clamped into the camera's own viewport maths, not a crash.
    const eng::Ray ray = camera->ScreenPointToRay({frame.width * 0.75f, frame.height * 0.5f});
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
}

TEST_F(RenderSystemTest, AStillSceneIsCopiedWhileTheInterfaceIsDrawnEveryFrame) {
    eng::Object* cameraObject = eng::Object::Create("Camera");
    cameraObject->transform().SetLocalPosition({0, 0, -5});
    cameraObject->AddComponent<eng::Camera>()->backgroundColor = eng::Color(0, 0, 0);
    // This local hides the fixture's mesh of the same name; AddBox still uses the mesh.
    eng::Object* box = AddBox("Box", {0, 0, 0}, eng::Color(0, 1, 0));
    // Captured by reference, so a new colour set between frames reaches the next overlay drawing
    // without registering it again.
    eng::Color bar(1, 0, 0);
    render->AddOverlay(0, [&](eng::Renderer2D& ui, const eng::PixelRect& screen) {
        ui.Begin(screen, {720, 1280});
        ui.DrawRect({0, 1180, 720, 100}, bar);
        ui.End();
    });
    Frame();
    const long draws = render->Scene().ViewDrawCount();
    bar = eng::Color(0, 0, 1);
    const PixelProbe second = Frame();
    EXPECT_EQ(render->Scene().ViewDrawCount(), draws) << "nothing in the scene changed";
    EXPECT_TRUE(second.IsGreenish(second.width / 2, second.height / 2));
    EXPECT_TRUE(second.IsBluish(second.width / 2, second.height - 2)) << "the interface is drawn anew";

    box->transform().SetLocalPosition({0.5f, 0, 0});
    const PixelProbe moved = Frame();
    EXPECT_EQ(render->Scene().ViewDrawCount(), draws + 1);
    EXPECT_NE(moved.rgba, second.rgba);

    // With a second camera every view is drawn.
    eng::Object* other = eng::Object::Create("Other Camera");
    other->transform().SetLocalPosition({0, 0, -5});
    auto* otherCamera = other->AddComponent<eng::Camera>();
    otherCamera->rect = eng::ViewportRect{0, 0, 0.25f, 0.25f};
    Frame();
    Frame();
    // One drawing came from the move, and two frames with two cameras add four more: 1 + 4 = 5.
    EXPECT_EQ(render->Scene().ViewDrawCount(), draws + 5);
}

}  // namespace
