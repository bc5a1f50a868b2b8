// The fonts the page carries are cut down to the game's characters: every text of the localization table
// must still find each of its glyphs in the cut font of its language, read through SDL_ttf as the game
// draws it. It needs the cut fonts that scripts/web.sh writes (build/web/fonts); without them it is skipped.

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/ui/Utf8.h"

namespace {

// The table's rows by key, each the texts of its languages by column name.
std::map<std::string, std::map<std::string, std::string>> Table(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    std::vector<std::string> columns;
    for (std::istringstream header(line); std::getline(header, line, '\t');) columns.push_back(line);
    std::map<std::string, std::map<std::string, std::string>> rows;
    while (std::getline(in, line)) {
        std::istringstream cells(line);
        std::vector<std::string> values;
        for (std::string cell; std::getline(cells, cell, '\t');) values.push_back(cell);
        if (values.empty()) continue;
        for (size_t i = 1; i < values.size() && i < columns.size(); ++i)
            rows[values[0]][columns[i]] = values[i];
    }
    return rows;
}

TEST(WebFontCoverageTest, EveryLocalizedTextHasItsGlyphsInTheCutFontOfItsLanguage) {
    const std::filesystem::path fonts = BW_WEB_FONTS;
    if (!std::filesystem::is_directory(fonts)) {
        if (std::getenv("BW_WEB_REQUIRED")) FAIL() << "no cut fonts in " << fonts;
        GTEST_SKIP() << "no cut fonts in " << fonts;
    }
    const auto rows = Table(BW_LOCALIZATION);
    ASSERT_FALSE(rows.empty());
    const std::map<std::string, std::vector<std::string>> fontsOf = {
        {"Japanese", {"ipagp.ttf"}},
        {"Korean", {"NanumGothic.ttf", "NanumGothicBold.ttf"}},
    };
    for (const auto& [language, files] : fontsOf) {
        for (const std::string& file : files) {
            std::string error;
            std::unique_ptr<eng::Font> font = eng::Font::Open((fonts / file).string(), &error);
            ASSERT_TRUE(font) << error;
            TTF_Font* face = font->AtSize(24);
            for (const auto& [key, texts] : rows) {
                auto text = texts.find(language);
                if (text == texts.end()) continue;
                std::string missing;
                for (char32_t c : eng::Utf8::Decode(text->second)) {
                    if (c == U'\n' || c == U'\\') continue;
                    if (!TTF_GlyphIsProvided32(face, c))
                        missing += eng::Utf8::Encode(std::u32string(1, c)) + " ";
                }
                EXPECT_EQ(missing, "") << key << " (" << language << ") has no glyph in " << file;
            }
        }
    }
}

}  // namespace
