/*
 * Pins down the text rules for request input: how form bodies decode, which integers and
 * characters a field may hold, which bytes count as UTF-8, and the date form used on the wire. A
 * malformed body is refused as a whole by Parse, whereas the getters refuse a single field when it
 * is read, both with RequestError. Date parsing reports failure through an empty optional instead.
 */
#include <gtest/gtest.h>

#include "server/DateTimeText.h"
#include "server/FormFields.h"
#include "server/RequestError.h"
#include "server/Utf8.h"

namespace bwserver {
namespace {

TEST(ServerFormFieldsTest, DecodesFieldsAndKeepsRepeatedKeysInOrder) {
    // A plus decodes to a space, and a key without an equals sign reads as empty text, just like
    // one with an empty value.
    FormFields form = FormFields::Parse("a=1&name=J%C3%BCrgen+M&presentId=3&presentId=5&empty=&flag");
    EXPECT_EQ(form.Text("a"), "1");
    EXPECT_EQ(form.Text("name"), "J\xC3\xBCrgen M");
    EXPECT_EQ(form.All("presentId"), (std::vector<std::string>{"3", "5"}));
    EXPECT_EQ(form.Text("empty"), "");
    EXPECT_EQ(form.Text("flag"), "");
    EXPECT_THROW(form.Text("presentId"), RequestError);  // an array where one value is expected
    EXPECT_THROW(form.Text("missing"), RequestError);
}

TEST(ServerFormFieldsTest, RefusesMalformedBodies) {
    // Besides broken escapes and a missing name, the cases hold bytes that decode but are not
    // UTF-8: a lone lead byte, an overlong slash (C0 AF) and a surrogate half (ED A0 80).
    const char* bodies[] = {"a=%", "a=%4", "a=%zz", "a=%C3", "a=%FF", "=value", "a=%C0%AF", "a=%ED%A0%80"};
    for (const char* body : bodies) {
        EXPECT_THROW(FormFields::Parse(body), RequestError) << body;
    }
    std::string many;
    // Counting up to and including the limit builds MaxFieldCount + 1 distinct keys.
    for (std::size_t i = 0; i <= FormFields::MaxFieldCount; ++i) many += "k" + std::to_string(i) + "=1&";
    EXPECT_THROW(FormFields::Parse(many), RequestError);
}

TEST(ServerFormFieldsTest, IntegersAreStrictDecimal) {
    struct Case {
        const char* value;
        bool valid;
        std::int64_t expected;
    };
    // The upper bound is that of 32 bits. The +1 case reaches the integer check as a space and a
    // 1, because a plus in a form body means a space.
    const Case cases[] = {{"0", true, 0},
                          {"-10", true, -10},
                          {"2147483647", true, INT32_MAX},
                          {"2147483648", false, 0},
                          {"", false, 0},
                          {"12a", false, 0},
                          {" 1", false, 0},
                          {"1.5", false, 0},
                          {"+1", false, 0},
                          {"0x10", false, 0},
                          {"99999999999999999999", false, 0}};
    for (const auto& c : cases) {
        FormFields form = FormFields::Parse(std::string("n=") + c.value);
        if (c.valid) {
            EXPECT_EQ(form.Integer("n"), c.expected) << c.value;
        } else {
            EXPECT_THROW(form.Integer("n"), RequestError) << c.value;
        }
    }
}

TEST(ServerFormFieldsTest, TextLimitsCountCharactersAndRefuseControls) {
    FormFields form = FormFields::Parse("jp=%E3%81%82%E3%81%82%E3%81%82&ctl=a%01b&line=a%0Ab");
    EXPECT_EQ(form.Text("jp", 3), "\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82");  // 3 characters, 9 bytes
    EXPECT_THROW(form.Text("jp", 2), RequestError);
    EXPECT_THROW(form.Text("ctl"), RequestError);
    EXPECT_THROW(form.Text("line"), RequestError);
    // Passing true as the third argument lets through the line feed that the plain call above
    // refuses.
    EXPECT_EQ(form.Text("line", 10, true), "a\nb");
}

TEST(ServerUtf8Test, ValidatesSequences) {
    struct Case {
        const char* text;
        bool valid;
    };
    // Refused are overlong forms (C0 AF, E0 80 AF), a surrogate, a value above U+10FFFF (F4 90 80
    // 80), a stray continuation byte and a cut-off sequence.
    const Case cases[] = {
        {"plain", true},         {"\xE3\x81\x82", true},  {"\xF0\x9F\x8E\xB2", true},  {"\xC0\xAF", false},
        {"\xE0\x80\xAF", false}, {"\xED\xA0\x80", false}, {"\xF4\x90\x80\x80", false}, {"\x80", false},
        {"\xE3\x81", false}};
    for (const auto& c : cases) EXPECT_EQ(Utf8::IsValid(c.text), c.valid) << c.text;
}

TEST(ServerDateTimeTextTest, FormatsAndParsesTheWireForm) {
    auto parsed = DateTimeText::Parse("2026-03-04 05:06:07");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(DateTimeText::Format(*parsed), "2026-03-04 05:06:07");
    EXPECT_EQ(DateTimeText::FormatDate(*parsed), "2026-03-04 00:00:00");
    // The right shape is not enough: 30 February, month 13 and hour 24 are refused too.
    const char* invalid[] = {"",
                             "2026-03-04",
                             "2026-02-30 00:00:00",
                             "2026-13-01 00:00:00",
                             "2026/03/04 05:06:07",
                             "2026-03-04 24:00:00",
                             "2026-03-04T05:06:07",
                             "abcd-ef-gh ij:kl:mn"};
    for (const char* text : invalid) EXPECT_FALSE(DateTimeText::Parse(text).has_value()) << text;
}

}  // namespace
}  // namespace bwserver
