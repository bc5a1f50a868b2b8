#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "GlContext.h"
#include "PixelProbe.h"
#include "engine/render/Renderer2D.h"

namespace {

class Renderer2DTest : public ::testing::Test {
  protected:
    void SetUp() override {
        REQUIRE_GL();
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
        ui->Begin(GlContext::Get().Frame());
    }

    PixelProbe EndFrame() {
        ui->End();
        const eng::PixelRect frame = GlContext::Get().Frame();
        return PixelProbe{frame.width, frame.height, GlContext::Get().Device().ReadPixels(frame)};
    }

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
    EXPECT_FLOAT_EQ(ui->Scale(), 0.25f);
    ui->DrawRect({0, 0, 360, 640}, eng::Color(1, 0, 0));
    ui->DrawRect({360, 640, 360, 640}, eng::Color(0, 0, 1, 0.5f));
    PixelProbe frame = EndFrame();
    EXPECT_TRUE(frame.IsReddish(45, 80));
    EXPECT_EQ(frame.At(135, 80).r, 0);
    // Half-transparent blue over black.
    EXPECT_NEAR(frame.At(135, 240).b, 128, 2);
}

TEST_F(Renderer2DTest, ClipRectanglesNestAndEnd) {
    BeginFrame();
    ui->PushClip({0, 0, 360, 1280});
    ui->PushClip({0, 640, 720, 640});
    ui->DrawRect({0, 0, 720, 1280}, eng::Color(0, 1, 0));
    ui->PopClip();
    ui->PopClip();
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
        EXPECT_EQ(BrightPixels(frame, 0, 60, 180, 140), 0) << "text outside its rectangle";
    }
    EXPECT_EQ(ui->Texts().Rasterisations() - before, 2) << "each label is rasterised once";
}

TEST_F(Renderer2DTest, TextAlignmentPlacesTheLineInItsRectangle) {
    std::string error;
    auto latin = eng::Font::OpenSystem(eng::FontFace::Latin, &error);
    ASSERT_NE(latin, nullptr) << error;
    const glm::vec2 size = ui->MeasureText(*latin, "OK", 80);
    EXPECT_GT(size.x, 20);
    EXPECT_GT(size.y, 40);
    BeginFrame();
    ui->DrawText(*latin, "OK", {0, 0, 720, 1280}, 80, eng::Color(0, 1, 0), eng::TextAlignment::LowerRight);
    PixelProbe frame = EndFrame();
    EXPECT_GT(BrightPixels(frame, 120, 290, 180, 320), 10);
    EXPECT_EQ(BrightPixels(frame, 0, 0, 120, 320), 0);
}

TEST(Font, MissingFileIsAClearError) {
    std::string error;
    EXPECT_EQ(eng::Font::Open("/nonexistent/font.ttf", &error), nullptr);
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos) << error;
}

}  // namespace
