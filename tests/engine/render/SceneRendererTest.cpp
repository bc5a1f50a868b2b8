/*
 * Submits meshes with materials to the scene renderer and checks the rendered pixels and the
 * counters of draw calls, shadow passes, drawn views and copied views. Submissions last for a
 * single render, so tests that draw several frames submit their whole scene each time through a
 * small local function. The shadow map and the finished view can both be kept between frames. The
 * tests change one input after another and check whether the kept result is used or made again. A
 * screenshot is also saved and loaded back.
 */
#include <SDL_image.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "GlContext.h"
#include "PixelProbe.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screenshot.h"
#include "support/TempFolder.h"

namespace {

class SceneRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        REQUIRE_GL();
        // A fresh renderer per test means that its counters start at zero and no kept shadow map
        // or view comes from another test.
        renderer = std::make_unique<eng::SceneRenderer>(GlContext::Get().Device());
        std::string error;
        ASSERT_TRUE(renderer->Initialize(&error)) << error;
        box = eng::Mesh::Create(eng::MeshData::Box(glm::vec3(1.0f)));
        camera.world = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -5));
        camera.background = eng::Color(0, 0, 0);
        // Shadows are off unless a test turns them on, so that plain colour tests need no shadow
        // pass.
        light.shadows = false;
        light.direction = glm::vec3(0, 0, 1);  // straight from the camera: faces it shows are fully lit
    }

    // Draws what has been submitted since the last render with the fixture's current camera and
    // light. Tests change those two members directly before calling it.
    PixelProbe Draw() {
        auto& device = GlContext::Get().Device();
        device.BindFramebuffer(0);
        device.BeginFrame();
        renderer->Render(camera, light, GlContext::Get().Frame());
        const eng::PixelRect frame = GlContext::Get().Frame();
        return PixelProbe{frame.width, frame.height, device.ReadPixels(frame)};
    }

    // A pure translation. Multiplied from the left onto a rotation, it moves the camera after it
    // has been turned, without affecting the turn.
    static glm::mat4 At(float x, float y, float z) {
        return glm::translate(glm::mat4(1.0f), glm::vec3(x, y, z));
    }

    std::unique_ptr<eng::SceneRenderer> renderer;
    std::shared_ptr<eng::Mesh> box;
    eng::CameraView camera;
    eng::DirectionalLight light;
};

TEST_F(SceneRendererTest, RedBoxRendersRedWhereExpected) {
    eng::Material red;
    red.color = eng::Color(1, 0, 0);
    // Camera looks along +Z with +X to the right: a box at +X shows on the right half.
    renderer->Submit(*box, red, At(0.8f, 0, 0));
    PixelProbe frame = Draw();
    const int w = frame.width, h = frame.height;
    EXPECT_TRUE(frame.IsReddish(w / 2 + w / 4, h / 2));
    // Only the black background may be seen here; red on the left would mean that the picture is
    // mirrored.
    EXPECT_EQ(frame.At(w / 4, h / 2).r, 0);
    EXPECT_EQ(frame.At(w / 2 + w / 4, h / 10).r, 0) << "the box must not fill the height";
}

TEST_F(SceneRendererTest, TintMultipliesTheTexture) {
    auto texture = eng::Texture::Solid(0xffffffffu, 4, 4);
    eng::Material material;
    // The material holds a plain pointer, so the texture's owner has to live until the frame is
    // drawn.
    material.mainTexture = texture.get();
    material.color = eng::Color::FromBytes(40, 220, 40);
    renderer->Submit(*box, material, At(0, 0, 0));
    PixelProbe frame = Draw();
    // White times the tint leaves the tint: green 220 is above 100 and more than twice the 40 of
    // the other channels.
    EXPECT_TRUE(frame.IsGreenish(frame.width / 2, frame.height / 2));
}

TEST_F(SceneRendererTest, NearerBoxHidesFartherWhateverTheSubmitOrder) {
    eng::Material red, blue;
    red.color = eng::Color(1, 0, 0);
    blue.color = eng::Color(0, 0, 1);
    // With the far box submitted last, plain painting in submit order would show red, so both
    // orders are needed to prove that depth decides.
    for (bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "near submitted first" : "far submitted first");
        if (nearFirst) renderer->Submit(*box, blue, At(0, 0, -2));
        renderer->Submit(*box, red, At(0, 0, 2));
        if (!nearFirst) renderer->Submit(*box, blue, At(0, 0, -2));
        PixelProbe frame = Draw();
        EXPECT_TRUE(frame.IsBluish(frame.width / 2, frame.height / 2));
    }
}

TEST_F(SceneRendererTest, TopFaceShowsTheImageUprightFromAbove) {
    // Top half of the image red, bottom half blue.
    std::vector<uint8_t> pixels(4 * 4 * 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            uint8_t* p = &pixels[(y * 4 + x) * 4];
            p[0] = y < 2 ? 255 : 0;
            p[2] = y < 2 ? 0 : 255;
            p[3] = 255;
        }
    }
    auto texture = eng::Texture::FromPixels(4, 4, pixels.data(), {false, false});
    eng::Material material;
    material.mainTexture = texture.get();
    renderer->Submit(*box, material, At(0, 0, 0));
    // Looking straight down with +Z towards the top of the screen.
    camera.world = At(0, 4, 0) * glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0));
    // The light has to turn with the view: the fixture's light runs along +Z and would only graze
    // the top face.
    light.direction = glm::vec3(0, -1, 0);
    PixelProbe frame = Draw();
    const int cx = frame.width / 2, cy = frame.height / 2;
    // Probe rows count from the top, so subtracting 8 looks above the centre, where the upper half
    // of the image belongs.
    EXPECT_TRUE(frame.IsReddish(cx, cy - 8));
    EXPECT_TRUE(frame.IsBluish(cx, cy + 8));
}

TEST_F(SceneRendererTest, TilesSharingATextureTakeOneDrawCallPerPass) {
    auto texture = eng::Texture::Solid(0xeeeeeeffu, 4, 4);
    eng::Material material;
    material.mainTexture = texture.get();
    auto tile = eng::Mesh::Create(eng::MeshData::Box({0.415f, 0.305f, 0.56f}));
    light.shadows = true;
    light.direction = glm::normalize(glm::vec3(-0.3f, -1, 0.4f));
    // Tiles fill rows of 12, four rows to a layer, so 136 tiles make two layers of 48 and one of
    // 40. Tint and texture rectangle differ from tile to tile, while mesh and texture stay the
    // same; only these shared parts may decide the batching.
    for (int i = 0; i < 136; ++i) {
        material.color = eng::Color(1, (i % 7) / 7.0f, 1);
        material.mainRect = glm::vec4(0.1f * (i % 4), 0, 0.1f, 0.1f);
        renderer->Submit(*tile, material,
                         At((i % 12) * 0.42f - 2.5f, (i / 48) * 0.305f, (i / 12 % 4) * 0.57f));
    }
    Draw();
    // Drawn one by one, the tiles would need 136 calls in each pass.
    EXPECT_EQ(GlContext::Get().Device().DrawCalls(), 2) << "one shadow pass call and one colour pass call";
}

TEST_F(SceneRendererTest, BoxCastsAShadowOnTheGround) {
    auto ground = eng::Mesh::Create(eng::MeshData::Plane({20, 20}));
    eng::Material white;
    renderer->Submit(*ground, white, At(0, -0.5f, 0));
    // The box spans x -2 to -1 and y 1 to 2. Its near lower edge drops 1.5 to the ground and lands
    // at x -0.5, its far upper edge drops 2.5 and lands at 1.5.
    renderer->Submit(*box, white, At(-1.5f, 1.5f, 0));
    // Seen from straight above; the light falls at 45 degrees towards +X, so the shadow lands on
    // the ground at x in [-0.5, 1.5], beside the box.
    camera.world = At(0, 8, 0) * glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0));
    light.shadows = true;
    light.shadowStrength = 1.0f;
    light.direction = glm::normalize(glm::vec3(1, -1, 0));
    PixelProbe frame = Draw();
    auto brightness = [&](const glm::vec3& world) {
        glm::vec3 screen = camera.WorldToScreenPoint(world, {frame.width, frame.height});
        // World points become screen points with y from the bottom, hence the flip into probe
        // rows. The point must be in view, because the probe does not check its range.
        auto p = frame.At(static_cast<int>(screen.x), frame.height - 1 - static_cast<int>(screen.y));
        return p.r + p.g + p.b;
    };
    const int shadowed = brightness({0.5f, -0.5f, 0});
    // Same x as the shadowed point but at z 3, well clear of the shadow, which keeps to the box's
    // depth of -0.5 to 0.5.
    const int lit = brightness({0.5f, -0.5f, 3});
    EXPECT_LT(shadowed, lit * 0.8) << "shadowed " << shadowed << " lit " << lit;
}

TEST_F(SceneRendererTest, AnUpperTileShadowsTheLowerOneAndTheFarGroundStaysLit) {
    // A lower tile on a wide table, an upper one on it shifted towards -X; the light falls towards
    // +X, so the upper tile darkens part of the lower tile's top face. Far from the tiles the table
    // is lit like a table without shadows.
    auto ground = eng::Mesh::Create(eng::MeshData::Plane({30, 30}));
    auto tile = eng::Mesh::Create(eng::MeshData::Box({1.0f, 0.4f, 1.0f}));
    camera.world = At(0, 8, 0) * glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0));
    light.shadowStrength = 1.0f;
    light.direction = glm::normalize(glm::vec3(1, -1, 0));
    eng::Material white;
    auto frame = [&](bool shadows) {
        light.shadows = shadows;
        renderer->Submit(*ground, white, At(0, -0.2f, 0));
        renderer->Submit(*tile, white, At(0, 0, 0));
        // The upper tile spans x -1.1 to -0.1 and its top is at y 0.6. From there the light drops
        // 0.4 to the lower tile's top and moves 0.4 along x, so the shadow on that face ends at x
        // 0.3.
        renderer->Submit(*tile, white, At(-0.6f, 0.4f, 0));
        return Draw();
    };
    auto brightness = [&](const PixelProbe& probe, const glm::vec3& world) {
        glm::vec3 screen = camera.WorldToScreenPoint(world, {probe.width, probe.height});
        auto p = probe.At(static_cast<int>(screen.x), probe.height - 1 - static_cast<int>(screen.y));
        return p.r + p.g + p.b;
    };
    const PixelProbe shadowed = frame(true);
    const PixelProbe plain = frame(false);
    // At x 0.2 the point lies between the upper tile's edge at -0.1 and the shadow's end at 0.3.
    // The next probe, at 0.45, is past that end.
    const glm::vec3 lowerTopInShadow{0.2f, 0.2f, 0};
    EXPECT_LT(brightness(shadowed, lowerTopInShadow), brightness(plain, lowerTopInShadow) * 0.8);
    // The brightness is a sum of three channels, so a tolerance of 6 allows about 2 per channel.
    EXPECT_NEAR(brightness(shadowed, {0.45f, 0.2f, -0.45f}), brightness(plain, {0.45f, 0.2f, -0.45f}), 6)
        << "beside the upper tile's shadow the face is lit";
    // The tiles' shadows on the table end by x 0.9, so both points must look the same with and
    // without shadows. A difference would mean that ground the tiles cannot shade was darkened.
    for (const glm::vec3 far : {glm::vec3(-3, -0.2f, 2), glm::vec3(3, -0.2f, -2.5f)}) {
        EXPECT_NEAR(brightness(shadowed, far), brightness(plain, far), 6) << far.x << ", " << far.z;
    }
}

TEST_F(SceneRendererTest, ShadowMapIsRedrawnOnlyWhenCastersOrTheLightChange) {
    auto ground = eng::Mesh::Create(eng::MeshData::Plane({20, 20}));
    camera.world = At(0, 8, 0) * glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0));
    light.shadows = true;
    light.shadowStrength = 1.0f;
    light.direction = glm::normalize(glm::vec3(1, -1, 0));
    eng::Material white, tinted, ghost;
    tinted.color = eng::Color(0.5f, 1, 1);
    ghost.castShadows = false;
    glm::mat4 boxAt = At(-1.5f, 1.5f, 0);
    bool withGhost = false;
    // Reads the box position and the ghost flag by reference, so a step changes the scene merely
    // by setting these variables.
    auto frame = [&] {
        renderer->Submit(*ground, white, At(0, -0.5f, 0));
        renderer->Submit(*box, white, boxAt);
        if (withGhost) renderer->Submit(*box, ghost, At(2.5f, 1.5f, 2.0f));
        return Draw();
    };
    auto brightness = [&](const PixelProbe& probe, const glm::vec3& world) {
        glm::vec3 screen = camera.WorldToScreenPoint(world, {probe.width, probe.height});
        auto p = probe.At(static_cast<int>(screen.x), probe.height - 1 - static_cast<int>(screen.y));
        return p.r + p.g + p.b;
    };

    const PixelProbe first = frame();
    const long passes = renderer->ShadowPassCount();
    EXPECT_EQ(passes, 1);
    const PixelProbe still = frame();
    EXPECT_EQ(renderer->ShadowPassCount(), passes) << "nothing moved: the kept map is used";
    EXPECT_EQ(still.rgba, first.rgba) << "the kept map gives the same picture";

    struct Step {
        const char* change;
        std::function<void()> apply;
        bool redraws;
    };
    // The steps run in this order and build on each other: each one leaves its change in place for
    // those that follow. The last one changes nothing and still expects a pass, because caching
    // stays off from the step before.
    const std::vector<Step> steps = {
        {"a caster moves", [&] { boxAt = At(-1.5f, 1.5f, 3.0f); }, true},
        {"a shape that casts no shadow appears", [&] { withGhost = true; }, false},
        {"the light turns", [&] { light.direction = glm::normalize(glm::vec3(1, -1.2f, 0)); }, true},
        {"shadows are switched off and on",
         [&] {
             light.shadows = false;
             frame();
             light.shadows = true;
         },
         false},
        {"the map is invalidated", [&] { renderer->InvalidateShadows(); }, true},
        {"caching is off", [&] { renderer->SetShadowCaching(false); }, true},
        {"caching is still off", [] {}, true},
    };
    for (const Step& step : steps) {
        // Taken before the change is applied, so that a frame drawn inside a step counts too.
        // Switching shadows off and on draws such a frame, and neither it nor the one after it may
        // add a pass.
        const long before = renderer->ShadowPassCount();
        step.apply();
        frame();
        EXPECT_EQ(renderer->ShadowPassCount() - before, step.redraws ? 1 : 0) << step.change;
    }

    // After the move the shadow follows the box: the old place is lit, the new one dark.
    renderer->SetShadowCaching(true);
    // The steps left the light steeper, which would put the middle of the shadow at x 0.17 instead
    // of 0.5. It is set back so that the probes match the first picture.
    light.direction = glm::normalize(glm::vec3(1, -1, 0));
    boxAt = At(-1.5f, 1.5f, 0);
    // Draws the box at its old place first, so that the kept map is out of date when the box moves
    // and has to be replaced.
    frame();
    boxAt = At(-1.5f, 1.5f, 3.0f);
    const PixelProbe moved = frame();
    // In the first picture this point was in shadow, so after the move it must be clearly
    // brighter.
    EXPECT_GT(brightness(moved, {0.5f, -0.5f, 0}), brightness(first, {0.5f, -0.5f, 0}) * 1.2);
    EXPECT_LT(brightness(moved, {0.5f, -0.5f, 3}), brightness(moved, {0.5f, -0.5f, 0}) * 0.8);
}

TEST_F(SceneRendererTest, AStillViewIsCopiedAndAnyChangeDrawsItAgain) {
    // Switched on explicitly, as the rest of the test depends on finished views being kept.
    renderer->SetViewCaching(true);
    auto ground = eng::Mesh::Create(eng::MeshData::Plane({20, 20}));
    auto texture = eng::Texture::Solid(0xffffffffu, 2, 2);
    camera.world = At(0, 8, 0) * glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0));
    light.shadows = true;
    light.direction = glm::normalize(glm::vec3(1, -1, 0));
    eng::Material white, red;
    red.color = eng::Color(1, 0, 0);
    glm::mat4 boxAt = At(-1.5f, 1.5f, 0);
    bool extraBox = false;
    const eng::Texture* boxTexture = nullptr;
    auto frame = [&] {
        renderer->Submit(*ground, white, At(0, -0.5f, 0));
        // Set on every frame, so that the step that changes the texture takes effect; null draws
        // the box with its tint alone.
        red.mainTexture = boxTexture;
        renderer->Submit(*box, red, boxAt);
        if (extraBox) renderer->Submit(*box, white, At(2, 0, 2));
        return Draw();
    };

    const PixelProbe first = frame();
    EXPECT_EQ(renderer->ViewDrawCount(), 1);
    // Something drawn over the view between frames (the interface) is not part of the copy.
    auto& device = GlContext::Get().Device();
    const eng::PixelRect corner{0, 0, 40, 40};
    // The scissor limits the clear to one corner, and it has to be lifted again before the next
    // frame, or later drawing would be cut to that corner as well.
    device.SetScissor(&corner);
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    device.SetScissor(nullptr);
    const PixelProbe copied = frame();
    EXPECT_EQ(renderer->ViewDrawCount(), 1);
    EXPECT_EQ(renderer->ViewCopyCount(), 1);
    EXPECT_EQ(copied.rgba, first.rgba) << "the copy is the picture drawn";
    // The copy is not counted as a draw call, so a still frame costs none, shadow pass included.
    EXPECT_EQ(device.DrawCalls(), 0);

    struct Step {
        const char* change;
        std::function<void()> apply;
    };
    const std::vector<Step> steps = {
        {"a box moves", [&] { boxAt = At(-1.5f, 1.5f, 1.0f); }},
        {"a tint changes", [&] { red.color = eng::Color(0.8f, 0, 0); }},
        {"a texture changes", [&] { boxTexture = texture.get(); }},
        {"a box appears", [&] { extraBox = true; }},
        {"the camera moves", [&] { camera.world = At(0.1f, 0, 0) * camera.world; }},
        {"the background changes", [&] { camera.background = eng::Color(0, 0, 0.2f); }},
        {"the light turns", [&] { light.direction = glm::normalize(glm::vec3(1, -1.1f, 0)); }},
        {"shadows go off", [&] { light.shadows = false; }},
        {"the view is invalidated", [&] { renderer->InvalidateView(); }},
    };
    // Each change has to cause exactly one new drawing. The second frame of a step shows that the
    // new view is then kept, so a renderer that simply drew every frame would fail here.
    for (const Step& step : steps) {
        step.apply();
        const long draws = renderer->ViewDrawCount();
        frame();
        EXPECT_EQ(renderer->ViewDrawCount(), draws + 1) << step.change;
        frame();
        EXPECT_EQ(renderer->ViewDrawCount(), draws + 1) << step.change << ", then still";
    }
    // The last copy matches a fresh drawing of the same view.
    const PixelProbe kept = frame();
    renderer->SetViewCaching(false);
    EXPECT_EQ(frame().rgba, kept.rgba);

    // A view that does not clear shows what was under it, so it is always drawn.
    renderer->SetViewCaching(true);
    // Two frames of an unchanged scene now have to count as two drawings, even though caching is
    // on.
    camera.clearColor = false;
    const long draws = renderer->ViewDrawCount();
    frame();
    frame();
    EXPECT_EQ(renderer->ViewDrawCount(), draws + 2);
}

TEST_F(SceneRendererTest, ScreenshotIsWrittenAndReadsBack) {
    eng::Material red;
    red.color = eng::Color(1, 0, 0);
    renderer->Submit(*box, red, At(0.8f, 0, 0));
    auto& device = GlContext::Get().Device();
    device.BindFramebuffer(0);
    // Renders directly, since the screenshot below reads whatever the framebuffer holds at that
    // moment.
    renderer->Render(camera, light, GlContext::Get().Frame());
    TempFolder folder;
    const auto path = folder / "screenshot.png";
    std::string error;
    ASSERT_TRUE(eng::Screenshot::Save(device, GlContext::Get().Frame(), path.string(), &error)) << error;
    SDL_Surface* image = IMG_Load(path.string().c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, GlContext::Get().Frame().width);
    EXPECT_EQ(image->h, GlContext::Get().Frame().height);
    // On a little-endian machine this format stores the bytes as red, green, blue, alpha, which is
    // the order the probe expects whatever format the PNG was loaded in.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_ABGR8888, 0);
    PixelProbe probe{rgba->w, rgba->h, {}};
    const auto* bytes = static_cast<const uint8_t*>(rgba->pixels);
    // Copied row by row because a surface row may be padded: the pitch can be larger than width
    // times 4, while the probe needs the rows without gaps.
    for (int y = 0; y < rgba->h; ++y)
        probe.rgba.insert(probe.rgba.end(), bytes + y * rgba->pitch, bytes + y * rgba->pitch + rgba->w * 4);
    // Same place as on screen: the rows were flipped the right way.
    EXPECT_TRUE(probe.IsReddish(probe.width * 3 / 4, probe.height / 2));
    // Both surfaces belong to the test. The converted one is separate from the loaded one, so each
    // is freed, and only after the pixels have been copied into the probe.
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(image);
    std::filesystem::remove(path);

    // A folder that does not exist must make saving return false, with the path in the message.
    EXPECT_FALSE(eng::Screenshot::Save(device, GlContext::Get().Frame(), "/nonexistent-dir/x.png", &error));
    EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos) << error;
}

}  // namespace
