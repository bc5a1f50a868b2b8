/*
 * Paints canvases through the real graphics device and checks single pixels of the result. Boxes
 * are placed in canvas units with y up, while the probe counts pixels from the top left, so canvas
 * (x, y) is read at (x / 4, (1280 - y) / 4). Paint builds a draw list from the fixture's canvas
 * and hands it to the painter; the last test lets the render system drive the painter instead.
 */
#include "UiTestScene.h"
#include "engine/core/LogCapture.h"
#include "engine/render/GlContext.h"
#include "engine/render/PixelProbe.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"

using namespace eng;

namespace {

// Paints the scene's canvas over the shared 180 x 320 offscreen frame (a quarter of the design canvas).
class UiRendererTest : public UiTestScene {
  protected:
    void SetUp() override {
        REQUIRE_GL();
        UiTestScene::SetUp();
        renderer2d = std::make_unique<Renderer2D>(GlContext::Get().Device());
        std::string error;
        // A fatal failure here keeps the test body from running without a working renderer.
        ASSERT_TRUE(renderer2d->Initialize(&error)) << error;
    }

    // The order matters: the frame is cleared to opaque black so unpainted pixels read as zero,
    // the canvas is refreshed before its draw list is collected, and pixels are read only after
    // End. No engine frame is stepped.
    PixelProbe Paint() {
        auto& device = GlContext::Get().Device();
        PixelRect frame = GlContext::Get().Frame();
        device.BindFramebuffer(0);
        device.BeginFrame();
        device.Clear(0, 0, 0, 1);
        canvas->Refresh();
        UiDrawList list;
        canvas->Draw(list);
        renderer2d->Begin(frame, canvas->CanvasSize());
        painter.Paint(*renderer2d, list, canvas->CanvasSize());
        renderer2d->End();
        return PixelProbe{frame.width, frame.height, device.ReadPixels(frame)};
    }

    std::unique_ptr<Renderer2D> renderer2d;
    UiRenderer painter;
};

}  // namespace

TEST_F(UiRendererTest, PaintsCanvasUnitsYUpOntoTheFrame) {
    Box("Red", nullptr, {180, 960}, {200, 200})->GetComponent<Image>()->color = {1, 0, 0, 1};
    Box("Blue", nullptr, {540, 320}, {200, 200})->GetComponent<Image>()->color = {0, 0, 1, 1};
    PixelProbe frame = Paint();
    // Red's centre (180, 960) maps to (45, 80) and Blue's (540, 320) to (135, 240). The last
    // probe, level with Red on Blue's side, must stay black, which would fail if an axis were
    // flipped.
    EXPECT_TRUE(frame.IsReddish(45, 80));   // upper left of the screen
    EXPECT_TRUE(frame.IsBluish(135, 240));  // lower right
    EXPECT_EQ(frame.At(135, 80).r, 0);
}

TEST_F(UiRendererTest, MasksClipTheirChildren) {
    Object* view = Box("View", nullptr, {360, 640}, {400, 200});
    // The mask must clip even though its own image is not painted.
    view->GetComponent<Image>()->drawn = false;
    view->AddComponent<RectMask>();
    Box("Row", view, {360, 640}, {400, 800})->GetComponent<Image>()->color = {0, 1, 0, 1};
    PixelProbe frame = Paint();
    EXPECT_TRUE(frame.IsGreenish(90, 160));
    // Pixel row 120 is canvas y = 1280 - 480 = 800: inside the row, which reaches up to 1040, but
    // above the mask's top edge at 740.
    EXPECT_FALSE(frame.IsGreenish(90, 160 - 40));  // 160 canvas units above the mask: clipped
}

TEST_F(UiRendererTest, MissingSpriteIsReportedOnceAndDrawnPlain) {
    LogCapture log;
    Object* box = Box("Pic", nullptr, {360, 640}, {200, 200});
    box->GetComponent<Image>()->sprite = "UI/NoSuchPicture";
    box->GetComponent<Image>()->color = {0, 1, 0, 1};
    // Painted twice on purpose: the second pass meets the same missing sprite and must not log it
    // again.
    Paint();
    PixelProbe frame = Paint();
    EXPECT_TRUE(frame.IsGreenish(90, 160));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(UiRendererTest, DrawsTextWithTheLanguageFont) {
    Object* label = Box("Label", nullptr, {360, 640}, {600, 200});
    // With the image hidden, lit pixels can come only from the glyphs.
    label->GetComponent<Image>()->drawn = false;
    auto* text = label->AddComponent<Text>();
    text->text = "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86 ABC";
    text->fontSize = 80;
    text->alignment = TextAnchor::MiddleCenter;
    if (!painter.FindFont("Japanese")) GTEST_SKIP() << "no Japanese system font here";
    PixelProbe frame = Paint();
    // The scan covers 140 x 40 pixels within the label. The bound is low because glyph shapes
    // differ between system fonts.
    int lit = 0;
    for (int x = 20; x < 160; ++x)
        for (int y = 140; y < 180; ++y) lit += frame.At(x, y).r > 128 ? 1 : 0;
    EXPECT_GT(lit, 20);
}

TEST_F(UiRendererTest, AnEmptyFocusedFieldStillShowsItsCaret) {
    if (!painter.FindFont("Latin")) GTEST_SKIP() << "no Latin system font here";
    Object* label = Box("Label", nullptr, {360, 640}, {400, 100});
    label->GetComponent<Image>()->drawn = false;
    auto* text = label->AddComponent<Text>();
    text->fontKey = "Latin";
    text->fontSize = 80;
    // The text stays empty, so a painter that skipped empty strings would lose the caret too.
    text->caret.visible = true;
    text->caret.color = {1, 0, 0, 1};
    PixelProbe frame = Paint();
    // The caret stands at the left edge of the 400-unit box: canvas x 160..163, one pixel at this scale.
    EXPECT_TRUE(frame.IsReddish(40, 160));
}

TEST_F(UiRendererTest, InstalledOverlayDrawsEveryCanvasEachFrame) {
    RenderSystem render(GlContext::Get().Window());
    std::string error;
    ASSERT_TRUE(render.Initialize(&error)) << error;
    UiRenderer installed;
    installed.Install(render);
    // Red spans pixels 20 to 70 across and Blue about 33 to 57, so column 45 tests the overlap and
    // column 25 shows Red alone.
    Box("Red", nullptr, {180, 960}, {200, 200})->GetComponent<Image>()->color = {1, 0, 0, 1};
    Object* overlay = Object::Create("Overlay");
    overlay->AddComponent<Canvas>()->sortingOrder = 1;
    Box("Blue", overlay, {180, 960}, {100, 100})->GetComponent<Image>()->color = {0, 0, 1, 1};
    render.RenderFrame();
    PixelRect frame = GlContext::Get().Frame();
    PixelProbe pixels{frame.width, frame.height, GlContext::Get().Device().ReadPixels(frame)};
    EXPECT_EQ(Canvas::ScreenSize(), glm::vec2(frame.width, frame.height));
    EXPECT_TRUE(pixels.IsBluish(45, 80));  // the higher canvas on top
    EXPECT_TRUE(pixels.IsReddish(25, 80));
    // Uninstalled while both objects still exist. The screen size is static and was changed to the
    // frame's size by rendering, so it is set back for whatever runs next.
    installed.Uninstall();
    Canvas::SetScreenSize({720, 1280});
}
