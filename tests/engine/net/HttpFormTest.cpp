/*
 * Pins down form encoding: which characters pass unescaped, and that fields keep the order they
 * were added in, with repeated keys neither merged nor sorted.
 */
#include "engine/net/HttpForm.h"

#include <gtest/gtest.h>

namespace {

TEST(HttpFormTest, EscapesEverythingButTheSafeCharacters) {
    // Escaping works on UTF-8 bytes, so one character can become three escapes. The explicit
    // length keeps the NUL byte in its string.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"AZaz09-._*", "AZaz09-._*"},
        {"a b", "a+b"},
        {"a+b&c=d%", "a%2Bb%26c%3Dd%25"},
        {"/?#~", "%2F%3F%23%7E"},
        {"日", "%E6%97%A5"},
        {std::string("\0\n", 2), "%00%0A"},
    };
    for (const auto& [text, escaped] : cases) EXPECT_EQ(eng::HttpForm::Escape(text), escaped) << text;
}

TEST(HttpFormTest, EncodesFieldsInOrderWithRepeatedKeys) {
    eng::HttpForm form;
    EXPECT_EQ(form.Encode(), "");
    form.Add("b", "1");
    form.Add("a", "x y");
    form.Add("b", "");
    EXPECT_EQ(form.Encode(), "b=1&a=x+y&b=");
}

}  // namespace
