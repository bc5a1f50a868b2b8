/*
 * Draws a small tiled scene with an interface over it, and compares frames that reuse earlier
 * pixels with the same frames drawn whole. The fixture builds the scene once for each test, and
 * its helpers step the engine, read the pixels back and switch the reuse off for a single frame.
 * One test repeats an unchanged frame; the other applies a list of changes, one after another, to
 * the same scene. The render system's counters show which way a frame was drawn, so equal pictures
 * alone are not enough to pass.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "GlContext.h"
#include "PixelProbe.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace {

// A window that keeps its pixels between frames draws only where something changed. These tests
// hold each such frame against the same frame drawn whole, pixel for pixel.
class KeptFrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        REQUIRE_GL();
        // A skip or a failed assertion in SetUp keeps the test body from running, so the tests can
        // use the render system without checking it.
        if (!GlContext::Get().Window().KeepsPixels()) GTEST_SKIP() << "this window does not keep its pixels";
        render = std::make_unique<eng::RenderSystem>(GlContext::Get().Window());
        std::string error;
        ASSERT_TRUE(render->Initialize(&error)) << error;
        render->Install(engine);
        tileMesh = eng::Mesh::Create(eng::MeshData::Box({0.4f, 0.3f, 0.55f}));
        groundMesh = eng::Mesh::Create(eng::MeshData::Plane({30, 30}));
        white = eng::Texture::Solid(0xffffffffu, 2, 2);

        eng::Object* sun = eng::Object::Create("Sun");
        sun->transform().SetLocalEulerAngles({42, 145, 0});
        sun->AddComponent<eng::Light>()->shadowStrength = 1.0f;
        eng::Object* ground = eng::Object::Create("Ground");
        ground->transform().SetLocalPosition({0, -0.15f, 0});
        auto* groundRenderer = ground->AddComponent<eng::MeshRenderer>();
        groundRenderer->mesh = groundMesh;
        groundRenderer->material.color = eng::Color(0.2f, 0.5f, 0.4f);
        groundRenderer->material.castShadows = false;
        // Two layers of tiles, the upper one smaller, and a see-through tile.
        for (int layer = 0; layer < 2; ++layer) {
            // The lower layer is 5 by 5 and fills indices 0 to 24, the upper one is 3 by 3 and
            // fills 25 to 33. An index is 5 * row + column below and 25 + 3 * row + column above,
            // so 27 is the upper tile in row 0, column 2. The steps further down rely on this
            // order.
            const int size = 5 - layer * 2;
            for (int row = 0; row < size; ++row) {
                for (int column = 0; column < size; ++column) {
                    eng::Object* tile = eng::Object::Create("Tile");
                    tile->transform().SetLocalPosition(
                        {(column - size / 2) * 0.42f, layer * 0.3f, (row - size / 2) * 0.57f});
                    auto* renderer = tile->AddComponent<eng::MeshRenderer>();
                    renderer->mesh = tileMesh;
                    // A plain pointer: the fixture's texture has to stay alive as long as tiles
                    // are drawn with it.
                    renderer->material.mainTexture = white.get();
                    renderer->material.color = eng::Color(1, 0.95f - 0.1f * layer, 0.85f);
                    tiles.push_back(tile);
                }
            }
        }
        // Index 2 is row 0, column 2 of the lower layer, in the middle of the row nearest to the
        // camera.
        glass = tiles[2]->GetComponent<eng::MeshRenderer>();
        glass->material.color.a = 0.5f;

        eng::Object* rig = eng::Object::Create("Rig");
        // The camera is a child of this rig, so a small local move shifts the view and keeps the
        // tilt.
        rig->transform().SetLocalPosition({0, 5, -4});
        rig->transform().SetLocalEulerAngles({55, 0, 0});
        camera = eng::Object::Create("Camera", rig);
        camera->AddComponent<eng::Camera>()->backgroundColor = eng::Color(0.1f, 0.25f, 0.25f);

        // The callback reads the bar and badge fields each time it runs, so a test changes the
        // interface just by assigning them. Positions are in a 720 by 1280 layout, whatever the
        // size of the window.
        render->AddOverlay(0, [this](eng::Renderer2D& ui, const eng::PixelRect& screen) {
            ui.Begin(screen, {720, 1280});
            ui.DrawRect({0, 0, 720, 120}, eng::Color(0.9f, 0.8f, 0.6f, 0.9f));
            ui.DrawRect({40, 40, barWidth, 30}, barColor);
            ui.DrawSprite(*white, {badgeX, 1100, 120, 120}, eng::Color(1, 1, 1, 0.5f));
            ui.End();
        });
    }

    PixelProbe Frame() {
        // The step comes first, because the pixels read back afterwards are those it left in the
        // window.
        engine.Step(1.0f / 30);
        const eng::PixelRect frame = render->Frame();
        return PixelProbe{frame.width, frame.height, render->Device().ReadPixels(frame)};
    }

    // The same frame drawn whole, without anything kept.
    PixelProbe WholeFrame() {
        // Reuse is off for just this one frame. Nothing in the scene is changed, but the engine
        // does advance by a step.
        render->SetViewCaching(false);
        PixelProbe whole = Frame();
        render->SetViewCaching(true);
        return whole;
    }

    // The share of pixels that differ by more than a few levels in any channel.
    static double DifferingShare(const PixelProbe& a, const PixelProbe& b) {
        size_t differing = 0;
        // Four bytes make a pixel, and alpha is not compared. A difference of 8 still counts as
        // equal, 9 does not. The break counts a pixel once however many channels differ. Both
        // pictures must have the same size, because the second is read with the first one's
        // indices.
        for (size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
            for (int c = 0; c < 3; ++c) {
                if (std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > 8) {
                    ++differing;
                    break;
                }
            }
        }
        return static_cast<double>(differing) / static_cast<double>(a.rgba.size() / 4);
    }

    eng::Engine engine;
    std::unique_ptr<eng::RenderSystem> render;
    std::shared_ptr<eng::Mesh> tileMesh;
    std::shared_ptr<eng::Mesh> groundMesh;
    std::unique_ptr<eng::Texture> white;
    std::vector<eng::Object*> tiles;
    eng::MeshRenderer* glass = nullptr;
    eng::Object* camera = nullptr;
    float barWidth = 300;
    eng::Color barColor = eng::Color(0.9f, 0.4f, 0.1f);
    float badgeX = 560;
};

TEST_F(KeptFrameTest, AStillFrameDrawsNothingAndKeepsThePicture) {
    const PixelProbe first = Frame();
    // Read after the first frame, which has nothing to reuse, so the increase below belongs to the
    // repeated frame alone.
    const long kept = render->KeptFrameCount();
    const PixelProbe still = Frame();
    EXPECT_EQ(render->KeptFrameCount(), kept + 1);
    EXPECT_EQ(render->LastFrameDrawCalls(), 0);
    EXPECT_EQ(still.rgba, first.rgba);
    // Guards against a picture that is kept faithfully but was wrong from the start.
    EXPECT_EQ(WholeFrame().rgba, first.rgba) << "the kept picture is the one drawn whole";
}

TEST_F(KeptFrameTest, AChangedPartIsDrawnAsTheWholeFrameWouldBe) {
    // The upper layer's near right tile throws its shadow onto the lower layer beside it.
    const glm::vec3 upper = tiles[27]->transform().localPosition();
    // Both positions are stored before any step runs, so the steps that use them do not depend on
    // how far a tile has moved by then.
    const glm::vec3 edge = tiles[0]->transform().localPosition();
    struct Step {
        const char* change;
        std::function<void()> apply;
        bool small;    // drawn in a part well under a quarter of the window
        bool sameFit;  // the shadow map keeps its tight fit, so even the moving frame is exact
    };
    // The changes add up: each step starts from the scene the one before left behind, and only the
    // second takes its predecessor back. Moving an entry therefore changes the pictures that later
    // entries are compared on.
    const std::vector<Step> steps = {
        {"an upper tile moves a little",
         [&] { tiles[27]->transform().SetLocalPosition(upper + glm::vec3(0.05f, 0, 0)); }, true, true},
        {"it moves back", [&] { tiles[27]->transform().SetLocalPosition(upper); }, true, true},
        {"a tile's tint changes",
         [&] { tiles[18]->GetComponent<eng::MeshRenderer>()->material.color = eng::Color(0.6f, 1, 0.6f); },
         true, true},
        {"the see-through tile moves",
         [&] {
             tiles[2]->transform().SetLocalPosition(tiles[2]->transform().localPosition() +
                                                    glm::vec3(0, 0, 0.04f));
         },
         true, true},
        {"an upper tile rises",
         [&] {
             tiles[29]->transform().SetLocalPosition(tiles[29]->transform().localPosition() +
                                                     glm::vec3(0, 0.1f, 0));
         },
         true, false},
        {"an edge tile moves outwards",
         [&] { tiles[0]->transform().SetLocalPosition(edge + glm::vec3(-0.02f, 0, -0.02f)); }, true, false},
        {"the interface bar changes colour", [&] { barColor = eng::Color(0.2f, 0.4f, 0.9f); }, true, true},
        {"the interface bar grows", [&] { barWidth = 420; }, true, true},
        {"a badge moves", [&] { badgeX = 20; }, false, true},
        {"a tile is hidden", [&] { tiles[24]->SetActive(false); }, false, true},
        {"the camera moves",
         [&] {
             // The position is relative to the rig, so this is a sideways shift of 0.1.
             camera->transform().SetLocalPosition({0.1f, 0, 0});
         },
         false, true},
    };
    const eng::PixelRect window = render->Frame();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        Frame();  // the picture the change is drawn over
        step.apply();
        // Read after the base frame, so the increase by one can only come from the frame that
        // shows the change.
        const long parts = render->PartFrameCount();
        const PixelProbe moving = Frame();
        ASSERT_EQ(render->PartFrameCount(), parts + 1);
        const eng::PixelRect part = render->LastPart();
        // The part must cover less than a quarter of the window. At 180 by 320 that is under 14400
        // of 57600 pixels.
        if (step.small) EXPECT_LT(part.width * part.height * 4, window.width * window.height);
        // A second frame without a further change. It has to match the whole frame exactly for
        // every step, including those whose moving frame may differ a little.
        const PixelProbe still = Frame();
        const PixelProbe whole = WholeFrame();
        EXPECT_EQ(still.rgba, whole.rgba);
        if (step.sameFit) {
            EXPECT_EQ(moving.rgba, whole.rgba);
        } else {
            // One percent of a 180 by 320 window is 576 pixels.
            EXPECT_LT(DifferingShare(moving, whole), 0.01) << "only shadow edges may differ while moving";
        }
    }
}

}  // namespace
