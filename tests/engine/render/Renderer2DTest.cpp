/*
 * Draws rectangles, sprites, nine-slices and text on a 720 x 1280 canvas laid over a small
 * framebuffer and checks the resulting pixels. A test opens a frame, issues its drawing calls and
 * closes the frame, which also reads the picture back. The same scene is drawn with and without
 * the shared atlas to show that packing textures together leaves the picture alike. The atlas is
 * also driven directly, without the 2D renderer, to pin down when it fills up and when it empties.
 */
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "GlContext.h"
#include "PixelProbe.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

class Renderer2DTest : public ::testing::Test {
  protected:
    void SetUp() override {
        REQUIRE_GL();
        // Every test gets its own renderer on the shared device, so an atlas filled by one test is
        // not carried into the next.
        ui = std::make_unique<eng::Renderer2D>(GlContext::Get().Device());
        std::string error;
        ASSERT_TRUE(ui->Initialize(&error)) << error;
    }

    // Clears the frame and opens the 720 x 1280 canvas over the whole (180 x 320) framebuffer.
    void BeginFrame() {
        auto& device = GlContext::Get().Device();
        device.BindFramebuffer(0);
        device.BeginFrame();
        device.Clear(0, 0, 0, 1);
        // No canvas size is passed here, so the renderer's default canvas applies.
        ui->Begin(GlContext::Get().Frame());
    }

    PixelProbe EndFrame() {
        // Drawing calls are gathered into batches, so the canvas has to be closed before the read,
        // or quads still waiting would be missing from the picture.
        ui->End();
        const eng::PixelRect frame = GlContext::Get().Frame();
        return PixelProbe{frame.width, frame.height, GlContext::Get().Device().ReadPixels(frame)};
    }

    // Looks at green alone, so the text to be counted must be drawn with a strong green. The upper
    // bounds are exclusive, and the range must lie within the frame because the probe does not
    // check positions. Faint edge pixels of 128 or less are not counted.
    int BrightPixels(const PixelProbe& frame, int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) count += frame.At(x, y).g > 128 ? 1 : 0;
        }
        return count;
    }

    std::unique_ptr<eng::Renderer2D> ui;
};

TEST_F(Renderer2DTest, CanvasUnitsMapOntoTheViewportFromTheTopLeft) {
    BeginFrame();
    // 180 screen pixels over 720 canvas units give 0.25. The first rectangle thus covers 90 x 160
    // pixels, and the probe at (45, 80) is its centre.
    EXPECT_FLOAT_EQ(ui->Scale(), 0.25f);
    ui->DrawRect({0, 0, 360, 640}, eng::Color(1, 0, 0));
    ui->DrawRect({360, 640, 360, 640}, eng::Color(0, 0, 1, 0.5f));
    PixelProbe frame = EndFrame();
    EXPECT_TRUE(frame.IsReddish(45, 80));
    // The top right quarter is left undrawn; red here would mean a wrong scale or a shifted
    // origin.
    EXPECT_EQ(frame.At(135, 80).r, 0);
    // Half-transparent blue over black.
    EXPECT_NEAR(frame.At(135, 240).b, 128, 2);
}

TEST_F(Renderer2DTest, ClipRectanglesNestAndEnd) {
    BeginFrame();
    ui->PushClip({0, 0, 360, 1280});
    // The inner clip is wider than the outer one and must be cut by it. What remains is x 0 to 90
    // and rows 160 to 320; if the inner clip replaced the outer, the pixel at (135, 240) would
    // turn green.
    ui->PushClip({0, 640, 720, 640});
    ui->DrawRect({0, 0, 720, 1280}, eng::Color(0, 1, 0));
    ui->PopClip();
    ui->PopClip();
    // Lies at x 150 to 180 and rows 0 to 30, outside both clips, so it shows only if both pops
    // took effect.
    ui->DrawRect({600, 0, 120, 120}, eng::Color(0, 1, 0));
    PixelProbe frame = EndFrame();
    EXPECT_TRUE(frame.IsGreenish(45, 240));    // inside both clips
    EXPECT_FALSE(frame.IsGreenish(45, 80));    // outside the inner one
    EXPECT_FALSE(frame.IsGreenish(135, 240));  // outside the outer one
    EXPECT_TRUE(frame.IsGreenish(170, 10));    // drawn after the clips ended
}

TEST_F(Renderer2DTest, NineSliceKeepsItsBordersWhileTheMiddleStretches) {
    // 8 x 8 texture: a 2-pixel red frame around blue.
    std::vector<uint8_t> pixels(8 * 8 * 4);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            bool border = x < 2 || y < 2 || x >= 6 || y >= 6;
            uint8_t* p = &pixels[(y * 8 + x) * 4];
            p[0] = border ? 255 : 0;
            p[2] = border ? 0 : 255;
            p[3] = 255;
        }
    }
    auto texture = eng::Texture::FromPixels(8, 8, pixels.data(), {false, false});
    BeginFrame();
    // Borders of 2 texture pixels at 8 canvas units per texture pixel: 16 units = 4 screen pixels.
    ui->DrawNineSlice(*texture, {0, 0, 600, 400}, {2, 2, 2, 2}, eng::Color::White(), {0, 0, 1, 1}, 8.0f);
    PixelProbe frame = EndFrame();
    EXPECT_TRUE(frame.IsReddish(1, 1));
    EXPECT_TRUE(frame.IsReddish(2, 50));
    // The panel is 150 pixels wide on screen. Stretched as a plain picture, the 2 of 8 border
    // pixels would take 37 of them and this probe would be red; with fixed borders the blue starts
    // at x 4.
    EXPECT_TRUE(frame.IsBluish(6, 50));
    EXPECT_TRUE(frame.IsBluish(75, 50));
    EXPECT_TRUE(frame.IsReddish(148, 98));
}

TEST_F(Renderer2DTest, JapaneseAndKoreanTextRenderAndAreCached) {
    std::string error;
    auto japanese = eng::Font::OpenSystem(eng::FontFace::Japanese, &error);
    ASSERT_NE(japanese, nullptr) << error;
    auto korean = eng::Font::OpenSystem(eng::FontFace::Korean, &error);
    ASSERT_NE(korean, nullptr) << error;
    // The counter keeps running, so only the difference counts: six drawings of two labels over
    // three frames may add just two.
    const long before = ui->Texts().Rasterisations();
    for (int frameNumber = 0; frameNumber < 3; ++frameNumber) {
        BeginFrame();
        ui->DrawText(*japanese, "ステージ選択", {0, 0, 720, 200}, 80, eng::Color(0, 1, 0),
                     eng::TextAlignment::MiddleCenter);
        ui->DrawText(*korean, "스테이지 선택", {0, 600, 720, 200}, 80, eng::Color(0, 1, 0),
                     eng::TextAlignment::UpperLeft);
        PixelProbe frame = EndFrame();
        EXPECT_GT(BrightPixels(frame, 0, 0, 180, 50), 50) << "Japanese line missing";
        EXPECT_GT(BrightPixels(frame, 0, 150, 180, 200), 50) << "Korean line missing";
        // The first line may use rows 0 to 50 and the second starts at row 150, so the rows
        // checked between them must stay black.
        EXPECT_EQ(BrightPixels(frame, 0, 60, 180, 140), 0) << "text outside its rectangle";
    }
    EXPECT_EQ(ui->Texts().Rasterisations() - before, 2) << "each label is rasterised once";
}

TEST_F(Renderer2DTest, TextAlignmentPlacesTheLineInItsRectangle) {
    std::string error;
    auto latin = eng::Font::OpenSystem(eng::FontFace::Latin, &error);
    ASSERT_NE(latin, nullptr) << error;
    // Measuring works before a frame is opened, and the result is in canvas units: a size of 80 is
    // only 20 pixels on screen.
    const glm::vec2 size = ui->MeasureText(*latin, "OK", 80);
    EXPECT_GT(size.x, 20);
    EXPECT_GT(size.y, 40);
    BeginFrame();
    ui->DrawText(*latin, "OK", {0, 0, 720, 1280}, 80, eng::Color(0, 1, 0), eng::TextAlignment::LowerRight);
    PixelProbe frame = EndFrame();
    // These last 60 columns and 30 rows are 240 x 120 canvas units, enough for the short line when
    // it sits in the lower right corner.
    EXPECT_GT(BrightPixels(frame, 120, 290, 180, 320), 10);
    EXPECT_EQ(BrightPixels(frame, 0, 0, 120, 320), 0);
}

// A texture with a different colour in every pixel, so a shifted or bled sample shows.
std::unique_ptr<eng::Texture> Gradient(int width, int height, const eng::TextureOptions& options = {}) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
            // The maximum with 1 avoids dividing by zero for a texture one pixel wide. At 16
            // pixels wide, red rises by 17 per pixel.
            p[0] = static_cast<uint8_t>(x * 255 / std::max(1, width - 1));
            p[1] = static_cast<uint8_t>(y * 255 / std::max(1, height - 1));
            // Direct neighbours differ by 160 in blue, so a sample that slips by one pixel is
            // visible even where the red and green steps are tiny.
            p[2] = static_cast<uint8_t>((x + y) % 2 ? 200 : 40);
            // The first row and column are opaque; elsewhere alpha runs from 160 to at most 160 +
            // 95 = 255, so the cast never wraps.
            p[3] = static_cast<uint8_t>(x == 0 || y == 0 ? 255 : 160 + (x * 7 + y * 3) % 96);
        }
    }
    return eng::Texture::FromPixels(width, height, pixels.data(), options);
}

TEST_F(Renderer2DTest, TheSharedAtlasGivesTheSamePixelsAsSeparateTextures) {
    std::string error;
    auto latin = eng::Font::OpenSystem(eng::FontFace::Latin, &error);
    ASSERT_NE(latin, nullptr) << error;
    auto small = Gradient(16, 12);
    auto tall = Gradient(5, 40);
    auto mipmapped = Gradient(32, 32, {.mipmaps = true});
    auto large = Gradient(600, 40);  // wider than the atlas takes
    // Corners in order around a slightly turned quad, so that sampling is also tested along
    // slanted edges.
    const glm::vec2 rotated[4] = {{380, 700}, {700, 760}, {640, 1100}, {320, 1040}};
    // One function draws for both runs, so the two pictures can differ only through the atlas
    // setting.
    auto scene = [&] {
        ui->DrawRect({0, 0, 720, 1280}, eng::Color(0.2f, 0.3f, 0.4f));
        ui->DrawSprite(*small, {10, 10, 300, 200});                                       // magnified
        ui->DrawSprite(*small, {330, 10, 40, 30}, eng::Color(1, 0.5f, 1, 0.8f));          // shrunk, tinted
        ui->DrawSprite(*small, {400, 10, 300, 200}, eng::Color::White(), {1, 0, -1, 1});  // mirrored
        ui->DrawSprite(*small, {10, 230, 300, 200}, eng::Color::White(), {0.25f, 0.25f, 0.5f, 0.5f});
        // The texture range runs from -0.5 to 1.5. Outside 0 to 1 the picture's own edge pixels
        // must repeat; in the atlas, plain texture clamping would let neighbouring pictures in.
        ui->DrawSprite(*small, {330, 230, 300, 200}, eng::Color::White(), {-0.5f, -0.5f, 2, 2});  // clamps
        ui->DrawNineSlice(*tall, {10, 450, 300, 500}, {2, 6, 2, 6}, eng::Color::White(), {0, 0, 1, 1}, 6);
        ui->DrawQuad(*small, rotated, eng::Color::White());
        ui->DrawSprite(*mipmapped, {10, 980, 200, 200});
        ui->DrawSprite(*large, {220, 1180, 500, 90});
        ui->DrawText(*latin, "Atlas 12:34", {220, 960, 500, 200}, 90, eng::Color(1, 1, 0.6f),
                     eng::TextAlignment::MiddleCenter);
    };

    ui->SetAtlasEnabled(false);
    BeginFrame();
    scene();
    const PixelProbe separate = EndFrame();
    // Read before the next frame begins, because the count is per frame.
    const int separateCalls = GlContext::Get().Device().DrawCalls();

    ui->SetAtlasEnabled(true);
    BeginFrame();
    scene();
    const PixelProbe packed = EndFrame();
    const int packedCalls = GlContext::Get().Device().DrawCalls();

    int worst = 0, worstX = 0, worstY = 0;
    for (int y = 0; y < separate.height; ++y) {
        for (int x = 0; x < separate.width; ++x) {
            const auto a = separate.At(x, y), b = packed.At(x, y);
            // The largest difference of a colour channel decides; the alpha left in the
            // framebuffer is not compared.
            const int difference = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            if (difference > worst) {
                worst = difference;
                worstX = x;
                worstY = y;
            }
        }
    }
    EXPECT_LE(worst, 2) << "at (" << worstX << ", " << worstY << ")";
    ASSERT_NE(ui->Atlas(), nullptr);
    // The white pixel, the two small pictures and the text; not the mipmapped or the large one.
    EXPECT_EQ(ui->Atlas()->Count(), 4u);
    EXPECT_EQ(separateCalls, 1) << "six textures fit one batch either way";
    EXPECT_EQ(packedCalls, 1);

    // Drawn again, nothing is copied again.
    const long copies = ui->Atlas()->Copies();
    BeginFrame();
    scene();
    // Compared exactly, without the tolerance above, since both pictures come from the same atlas
    // contents.
    EXPECT_EQ(EndFrame().rgba, packed.rgba);
    EXPECT_EQ(ui->Atlas()->Copies(), copies);
}

TEST(SpriteAtlas, ARunOutAtlasEmptiesAtAFrameStartButNotEveryFrame) {
    REQUIRE_GL();
    eng::SpriteAtlas atlas(64);
    ASSERT_TRUE(atlas.IsAvailable());
    std::vector<std::unique_ptr<eng::Texture>> textures;
    for (int i = 0; i < 8; ++i) textures.push_back(Gradient(14, 14));
    // With a border pixel on each side, 15 becomes 17, just over the limit of 64 / 4 = 16.
    EXPECT_FALSE(atlas.Accepts(*Gradient(15, 15))) << "larger than a quarter of the atlas";

    // 16 x 16 with the border: four fit in a row and four rows in the atlas.
    int placed = 0;
    for (auto& texture : textures) placed += atlas.Place(*texture) ? 1 : 0;
    EXPECT_EQ(placed, 8);
    for (int i = 0; i < 8; ++i) textures.push_back(Gradient(14, 14));
    placed = 0;
    for (size_t i = 8; i < textures.size(); ++i) placed += atlas.Place(*textures[i]) ? 1 : 0;
    EXPECT_EQ(placed, 8) << "sixteen fill the atlas exactly";
    auto extra = Gradient(14, 14);
    // A failed placement evicts nothing at once. It only marks the atlas as run out, and emptying
    // waits for a frame start, so places already handed out in this frame stay valid.
    EXPECT_FALSE(atlas.Place(*extra)) << "no room left";
    EXPECT_TRUE(atlas.Place(*textures[3])) << "what is in stays usable";

    atlas.NextFrame();
    EXPECT_EQ(atlas.Count(), 0u) << "a full atlas is emptied at the next frame";
    EXPECT_TRUE(atlas.Place(*extra));
    // One place is already taken by the extra texture, so the last of these sixteen finds no room.
    // The atlas has run out again, which sets up the waiting period checked next.
    for (auto& texture : textures) atlas.Place(*texture);
    EXPECT_EQ(atlas.Count(), 16u);
    // Although it has run out, the atlas must keep its contents until RefillFrames frames have
    // passed since it was last emptied. Otherwise a scene too big for it would copy every texture
    // anew in each frame.
    for (int frame = 1; frame < eng::SpriteAtlas::RefillFrames; ++frame) {
        atlas.NextFrame();
        ASSERT_EQ(atlas.Count(), 16u) << "emptied again too soon, at frame " << frame;
    }
    atlas.NextFrame();
    EXPECT_EQ(atlas.Count(), 0u);
    EXPECT_EQ(atlas.Clears(), 2);
}

TEST(Font, MissingFileIsAClearError) {
    std::string error;
    // The name of the missing file has to be part of the message, so that the caller can show it
    // as it is.
    EXPECT_EQ(eng::Font::Open("/nonexistent/font.ttf", &error), nullptr);
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos) << error;
}

}  // namespace
