/*
 * Checks how text is broken into lines for Japanese, Korean and Latin script. Width is measured by
 * a function passed in, and here it counts characters, so expected lines can be worked out by
 * hand. Each table entry compares the full list of lines, and a last test takes one long Japanese
 * text through many widths and checks the rules on every line.
 */
#include <gtest/gtest.h>

#include "engine/render/LineBreaker.h"

#include <string>
#include <vector>

namespace {

// Every character one unit wide, so a line width reads as a character count.
int CharacterCount(std::string_view text) {
    int count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are passed over, so the three bytes of
    // "あ" count as one.
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

struct BreakCase {
    const char* what;
    const char* text;
    int width;
    std::vector<std::string> lines;
};

class LineBreakerCases : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreakerCases, FillsLinesByTheRulesOfTheScript) {
    const BreakCase& c = GetParam();
    EXPECT_EQ(eng::LineBreaker::Lines(c.text, c.width, CharacterCount), c.lines) << c.what;
}

// In the first case "あいう" would fill the width of 3, but the stop may not start a line, so "う"
// goes down with it.
INSTANTIATE_TEST_SUITE_P(
    Japanese, LineBreakerCases,
    ::testing::Values(
        BreakCase{"a full stop stays with the word before it", "あいう。えお", 3, {"あい", "う。え", "お"}},
        BreakCase{"a comma stays with the word before it", "はい、いいえ", 2, {"は", "い、", "いい", "え"}},
        BreakCase{"small kana never start a line", "ちょっと待って", 3, {"ちょっ", "と待っ", "て"}},
        BreakCase{"the long-vowel mark never starts a line", "ゲームオーバー", 3, {"ゲーム", "オー", "バー"}},
        BreakCase{"an opening bracket goes down with its word, a closing one stays",
                  "ボタン「はい」を押す",
                  4,
                  {"ボタン", "「はい」", "を押す"}},
        BreakCase{"closing brackets and stops hold together", "（説明）。次", 4, {"（説", "明）。次"}},
        BreakCase{"a number is never split", "残り12345個", 5, {"残り", "12345", "個"}},
        BreakCase{"a line break in the text always ends a line", "あ\n\nい", 5, {"あ", "", "い"}},
        BreakCase{
            "a piece of closing marks wider than a line hangs over the edge", "あ」」」", 2, {"あ」」」"}}));

// "하트가 하나" measures 6 with its space. The next word would bring it to 12, over the width of 7, so
// it moves down and the space at the break is dropped.
INSTANTIATE_TEST_SUITE_P(
    Korean, LineBreakerCases,
    ::testing::Values(
        BreakCase{"words stay whole and break at the space",
                  "다이아몬드가 부족합니다",
                  8,
                  {"다이아몬드가", "부족합니다"}},
        BreakCase{"several words fill a line before it breaks",
                  "하트가 하나 남았습니다",
                  7,
                  {"하트가 하나", "남았습니다"}},
        BreakCase{"a full stop stays on its word", "다시 시도합니다.", 6, {"다시", "시도합니다."}},
        BreakCase{
            "a word wider than the line is cut as a last resort", "가나다라마바", 4, {"가나다라", "마바"}},
        BreakCase{"spaces at a break are dropped", "하나   둘", 4, {"하나", "둘"}}));

// "STAGE 12" takes 8 of the 9 units.
INSTANTIATE_TEST_SUITE_P(
    Latin, LineBreakerCases,
    ::testing::Values(BreakCase{"Latin breaks between words", "STAGE 12 START!", 9, {"STAGE 12", "START!"}},
                      BreakCase{"text that fits stays one line", "OK", 9, {"OK"}}));

TEST(LineBreaker, NoJapaneseLineStartsWithClosingMarksOrEndsWithOpeningOnes) {
    // A long help text broken at every width: the rules hold on each line of each layout.
    const std::string text =
        "ブロックを２つ選んで消してね。「じかん」が０になるとゲームオーバー（ステージ失敗）です！"
        "ちょっとむずかしいときは、アイテムを使ってみよう。";
    // Three is the narrowest width that holds "ちょっ", whose small kana may not start a line.
    for (int width = 3; width <= 20; ++width) {
        for (const std::string& line : eng::LineBreaker::Lines(text, width, CharacterCount)) {
            // The front and back of the decoded points are read below, which needs at least one
            // character.
            ASSERT_FALSE(line.empty());
            std::u32string points;
            for (size_t i = 0; i < line.size();) {
                // The first and last code points are all the check needs.
                auto lead = static_cast<unsigned char>(line[i]);
                // The lead byte gives the length, and the mask keeps its payload bits. For "あ",
                // 0xE3 means three bytes and leaves 3; adding six bits each from 0x81 and 0x82
                // gives 0x3042.
                size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
                char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
                for (size_t k = 1; k < length; ++k) code = (code << 6) | (line[i + k] & 0x3F);
                points.push_back(code);
                i += length;
            }
            EXPECT_FALSE(eng::LineBreaker::CannotStartLine(points.front())) << width << ": " << line;
            EXPECT_FALSE(eng::LineBreaker::CannotEndLine(points.back())) << width << ": " << line;
            EXPECT_LE(CharacterCount(line), width) << line;
        }
    }
}

}  // namespace
