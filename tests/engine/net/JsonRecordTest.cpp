/*
 * Checks how JSON text becomes typed records and how records are written back. Each struct here
 * names its members in a static JsonFields function, which passes every name with its member to a
 * visitor, so that one list describes the record. The tests read text into Outer, whose members
 * cover the supported kinds, and look at the values or at the error thrown. Others test the size
 * and nesting limits, and a round trip through Dump and Parse.
 */
#include "engine/net/JsonRecord.h"

#include <gtest/gtest.h>

namespace {

// Stored as its number, so 2 in the text reads as Blue.
enum class Colour { Red = 0, Blue = 2 };

// The defaults are neither zero nor empty, so a member that was never filled can be told from one
// that was set.
struct Inner {
    int id = -1;
    std::string name = "unset";
    // Self may be deduced as const or not, which lets one field list serve both reading and
    // writing.
    template <typename Self, typename Visit>
    static void JsonFields(Self& self, Visit& visit) {
        visit("id", self.id);
        visit("name", self.name);
    }
};

struct Base {
    bool eof = false;
    std::string error;
    template <typename Self, typename Visit>
    static void JsonFields(Self& self, Visit& visit) {
        visit("eof", self.eof);
        visit("error", self.error);
    }
};

struct Outer : Base {
    int count = 7;
    std::int64_t big = 0;
    unsigned short small = 0;
    double ratio = 0.5;
    Colour colour = Colour::Red;
    Inner inner;
    std::vector<Inner> list;
    std::vector<std::string> words;
    std::optional<Inner> maybe;
    nlohmann::json extra;
    template <typename Self, typename Visit>
    static void JsonFields(Self& self, Visit& visit) {
        // Self stays the derived type here, and the base members land in the same JSON object as
        // the others, not in a nested one.
        Base::JsonFields(self, visit);
        visit("count", self.count);
        visit("big", self.big);
        visit("small", self.small);
        visit("ratio", self.ratio);
        visit("colour", self.colour);
        visit("inner", self.inner);
        visit("list", self.list);
        visit("words", self.words);
        visit("maybe", self.maybe);
        visit("extra", self.extra);
    }
};

// Nested(3) gives [[[]]], that is, arrays exactly depth levels deep.
std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(JsonRecordTest, FillsFieldsByNameIncludingTheBaseOnes) {
    auto record = eng::JsonRecord::Parse<Outer>(R"({
        "eof": true, "error": "", "count": 3, "big": 9007199254740993, "small": 65535, "ratio": 2,
        "colour": 2, "inner": {"id": 4, "name": "four"}, "list": [{"id": 1}, null, {"name": "b"}],
        "words": ["x", "y"], "maybe": {"id": 9}, "extra": {"any": [1, "two"]}, "unknown": {"deep": [1, 2]}
    })");
    // The text also has a member called unknown that no field matches; it is skipped without an
    // error.
    EXPECT_TRUE(record.eof);
    EXPECT_EQ(record.count, 3);
    // This is 2^53 + 1, which a double cannot hold, so the check fails if integers pass through
    // floating point.
    EXPECT_EQ(record.big, 9007199254740993LL);
    EXPECT_EQ(record.small, 65535);
    // Written as the integer 2 in the text: a floating-point field takes any JSON number.
    EXPECT_DOUBLE_EQ(record.ratio, 2.0);
    EXPECT_EQ(record.colour, Colour::Blue);
    EXPECT_EQ(record.inner.id, 4);
    EXPECT_EQ(record.inner.name, "four");
    ASSERT_EQ(record.list.size(), 3u);
    EXPECT_EQ(record.list[0].id, 1);
    EXPECT_EQ(record.list[0].name, "unset");
    // A null element still takes its place in the list, as an Inner with its defaults.
    EXPECT_EQ(record.list[1].id, -1);
    EXPECT_EQ(record.list[2].name, "b");
    EXPECT_EQ(record.words, (std::vector<std::string>{"x", "y"}));
    ASSERT_TRUE(record.maybe.has_value());
    EXPECT_EQ(record.maybe->id, 9);
    // A raw JSON field keeps its whole subtree, whatever kinds it mixes.
    EXPECT_EQ(record.extra["any"][1], "two");
}

// A null counts the same as a missing member: count stays 7 instead of becoming 0.
TEST(JsonRecordTest, MissingAndNullMembersKeepTheirDefaults) {
    auto record = eng::JsonRecord::Parse<Outer>(R"({"count": null, "inner": {}, "maybe": null})");
    EXPECT_FALSE(record.eof);
    EXPECT_EQ(record.error, "");
    EXPECT_EQ(record.count, 7);
    EXPECT_EQ(record.inner.id, -1);
    EXPECT_EQ(record.inner.name, "unset");
    EXPECT_FALSE(record.maybe.has_value());
    EXPECT_TRUE(record.list.empty());
}

TEST(JsonRecordTest, RefusesMembersOfTheWrongKindNamingThem) {
    // The integer rows lie one step outside each range: 2147483648 is one above the largest int,
    // and 65536 one above the largest unsigned short. The number 1.5 is refused as out of range
    // rather than as the wrong kind. Messages give the path to the member, with list positions
    // counted from zero.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"eof": 1})", "eof: expected a boolean"},
        {R"({"error": 5})", "error: expected a string"},
        {R"({"count": "3"})", "count: expected an integer"},
        {R"({"count": 1.5})", "count: integer out of range"},
        {R"({"count": 2147483648})", "count: integer out of range"},
        {R"({"count": -2147483649})", "count: integer out of range"},
        {R"({"small": -1})", "small: integer out of range"},
        {R"({"small": 65536})", "small: integer out of range"},
        {R"({"big": 1e300})", "big: integer out of range"},
        {R"({"ratio": true})", "ratio: expected a number"},
        {R"({"inner": []})", "inner: expected an object"},
        {R"({"inner": {"id": {}}})", "inner.id: expected an integer"},
        {R"({"list": {}})", "list: expected an array"},
        {R"({"list": [{}, {"name": 1}]})", "list[1].name: expected a string"},
        {R"({"maybe": 3})", "maybe: expected an object"},
        {R"([1, 2])", "the document: expected an object"},
    };
    for (const auto& [text, message] : cases) {
        // Caught by hand because the message has to be checked too, not just the type of the
        // exception.
        try {
            eng::JsonRecord::Parse<Outer>(text);
            // Reached only when Parse accepted the text; it records the failure and lets the
            // remaining cases run.
            ADD_FAILURE() << "accepted " << text;
        } catch (const eng::JsonRecord::Error& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos)
                << text << " -> " << error.what();
        }
    }
}

TEST(JsonRecordTest, IntegralFloatsAreAcceptedAsIntegers) {
    // 12.0 has no fractional part, so nothing is lost, unlike the 1.5 refused above.
    EXPECT_EQ(eng::JsonRecord::Parse<Outer>(R"({"count": 12.0})").count, 12);
}

TEST(JsonRecordTest, RefusesBrokenText) {
    // Besides cut-off text, this has trailing words after a complete object, single quotes, bytes
    // that are not valid UTF-8, and an escape for half of a surrogate pair.
    const std::string cases[] = {
        "",
        "{",
        "{\"eof\":true",
        "{\"eof\":true} trailing",
        "{'eof':true}",
        "{\"a\":\"\xff\xfe\"}",
        "{\"a\":\"\\ud800\"}",
        "plain text",
    };
    for (const std::string& text : cases)
        EXPECT_THROW(eng::JsonRecord::Parse<Outer>(text), eng::JsonRecord::Error) << text;
}

TEST(JsonRecordTest, RefusesTextOverTheLimits) {
    eng::JsonLimits limits;
    limits.maxDepth = 8;
    limits.maxTextBytes = 64;
    // The depth limit is inclusive: 8 levels pass and 9 do not.
    EXPECT_NO_THROW(eng::JsonRecord::ParseText(Nested(8), limits));
    EXPECT_THROW(eng::JsonRecord::ParseText(Nested(9), limits), eng::JsonRecord::Error);
    EXPECT_THROW(eng::JsonRecord::ParseText("{\"extra\":" + Nested(9) + "}", limits), eng::JsonRecord::Error);
    // The quotes count towards the size: 62 + 2 = 64 bytes just fit, while 63 + 2 = 65 are one too
    // many.
    EXPECT_NO_THROW(eng::JsonRecord::ParseText("\"" + std::string(62, 'x') + "\"", limits));
    EXPECT_THROW(eng::JsonRecord::ParseText("\"" + std::string(63, 'x') + "\"", limits),
                 eng::JsonRecord::Error);
}

// Such depth could exhaust the stack of a reader that recurses per level, so it must end in an
// ordinary Error. The second text never closes its braces.
TEST(JsonRecordTest, HostileNestingIsRefusedWithTheDefaultLimits) {
    EXPECT_THROW(eng::JsonRecord::Parse<Outer>("{\"extra\":" + Nested(200000) + "}"), eng::JsonRecord::Error);
    EXPECT_THROW(eng::JsonRecord::Parse<Outer>(std::string(200000, '{')), eng::JsonRecord::Error);
}

TEST(JsonRecordTest, WrittenRecordsReadBackEqual) {
    Outer record;
    record.eof = true;
    // Quotes and a non-ASCII letter make the round trip depend on correct escaping.
    record.error = "é \"quoted\"";
    record.count = -5;
    record.colour = Colour::Blue;
    record.inner = {3, "three"};
    record.list = {{1, "a"}, {2, "b"}};
    record.maybe = Inner{8, "eight"};
    std::string text = eng::JsonRecord::Dump(record);
    auto back = eng::JsonRecord::Parse<Outer>(text);
    // Outer has no equality operator, so the two records are compared through their written text.
    EXPECT_EQ(eng::JsonRecord::Dump(back), text);
    EXPECT_EQ(back.error, record.error);
    EXPECT_EQ(back.maybe->name, "eight");

    Outer empty;
    // An optional without a value is left out entirely, not written as null.
    EXPECT_FALSE(eng::JsonRecord::Write(empty).contains("maybe"));
}

}  // namespace
