/*
 * Builds atlases from small JSON descriptions over a solid 200 x 100 texture and checks the
 * rectangles or the error text that come back. A refused description gives a null atlas and a
 * reason in the error string.
 */
#include <gtest/gtest.h>

#include "GlContext.h"
#include "engine/render/TextureAtlas.h"

namespace {

TEST(TextureAtlas, RectanglesBecomeTextureFractions) {
    REQUIRE_GL();
    std::string error;
    auto atlas = eng::TextureAtlas::FromJson(
        eng::Texture::Solid(0xffffffffu, 200, 100),
        R"({"cellWidth":50,"cellHeight":50,"faces":{"M1":[0,0,50,50],"Side":[150,50,50,50]}})", &error);
    ASSERT_NE(atlas, nullptr) << error;
    EXPECT_EQ(atlas->CellWidth(), 50);
    // Pixels are divided by the texture size: 50/200 = 0.25 across and 50/100 = 0.5 down.
    EXPECT_EQ(*atlas->Rect("M1"), glm::vec4(0, 0, 0.25f, 0.5f));
    EXPECT_EQ(*atlas->Rect("Side"), glm::vec4(0.75f, 0.5f, 0.25f, 0.5f));
    EXPECT_FALSE(atlas->Rect("P1").has_value());
}

TEST(TextureAtlas, MalformedDescriptionsAreRefusedWithAReason) {
    REQUIRE_GL();
    // Each reason is a fragment the error must contain. M2 is refused because 190 + 50 = 240
    // passes the 200-pixel width, and M3 because its width is zero.
    const std::pair<const char*, const char*> cases[] = {
        {"not json", "not a JSON object"},
        {"[1,2]", "not a JSON object"},
        {R"({"cellWidth":1})", "\"faces\""},
        {R"({"faces":{"M1":[0,0,10]}})", "M1"},
        {R"({"faces":{"M1":[0,0,"a",1]}})", "M1"},
        {R"({"faces":{"M2":[190,0,50,50]}})", "outside"},
        {R"({"faces":{"M3":[0,0,0,10]}})", "outside"},
    };
    for (auto [json, reason] : cases) {
        std::string error;
        EXPECT_EQ(eng::TextureAtlas::FromJson(eng::Texture::Solid(0xffffffffu, 200, 100), json, &error),
                  nullptr)
            << json;
        EXPECT_NE(error.find(reason), std::string::npos) << json << " -> " << error;
    }
}

TEST(TextureAtlas, MissingFilesNameThePath) {
    REQUIRE_GL();
    std::string error;
    EXPECT_EQ(eng::TextureAtlas::Load("/nonexistent/Tiles.png", "/nonexistent/Tiles.json", &error), nullptr);
    // Both files are absent, and the error has to name the JSON one.
    EXPECT_NE(error.find("/nonexistent/Tiles.json"), std::string::npos) << error;
}

}  // namespace
