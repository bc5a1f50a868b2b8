/*
 * Checks the static helpers of JsonControllerBase without a server or an engine. One group turns a
 * flat key/value list into form fields plus a separate record for the log; the other decides
 * whether a reply looks like JSON and builds log text with secrets masked and long bodies cut.
 * Finished requests are made by hand from a URL, status, body and error text, so nothing goes over
 * the network. Several tests loop over a table, and a trace or a streamed value tells which row
 * failed.
 */
#include "online/JsonControllerBase.h"

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"

namespace {

using Orrin::Json::JsonControllerBase;
using Orrin::Json::JsonParameter;
using Orrin::Json::JsonParameters;

// The EnumName overload below supplies the text that is sent, so Japanese goes out as "Japanese"
// and not as 22.
enum class SystemLanguage { English = 10, Japanese = 22 };
std::string_view EnumName(SystemLanguage language) {
    return language == SystemLanguage::Japanese ? "Japanese" : "English";
}
// Without an EnumName overload the conversion falls back to the number, so Seven is sent as 7.
enum class Unnamed { Seven = 7 };

// Joins the entries in stored order, so a comparison checks their order as well as their content.
std::string PostLogText(const JsonControllerBase::PostLog& post) {
    std::string text;
    for (const auto& [key, value] : post) text += key + "=" + value + ";";
    return text;
}

TEST(JsonControllerBaseTest, TurnsTheParameterListIntoFormFields) {
    struct Case {
        const char* name;
        JsonParameters parameter;
        std::string form;
        std::string post;
    };
    // The form and the log record differ on purpose. A null value leaves the form but stays in the
    // record as an empty entry. An array repeats its key in the form, with nested arrays flattened
    // and a null element sent as empty text, while the record keeps one braced entry with the
    // nesting. The value 9007199254740993 is 2^53 + 1, which a double cannot hold, so a detour
    // through floating point would show.
    const Case cases[] = {
        {"values of each kind",
         {"text", "a b", "int", 42, "negative", -7L, "big", 9007199254740993LL, "float", 1.5, "flag", true,
          "language", SystemLanguage::Japanese, "unnamed", Unnamed::Seven},
         "text=a+b&int=42&negative=-7&big=9007199254740993&float=1.5&flag=true&language=Japanese&unnamed=7",
         "text=a b;int=42;negative=-7;big=9007199254740993;float=1.5;flag=true;language=Japanese;unnamed=7;"},
        {"null value drops its key",
         {"a", nullptr, "b", "1", "c", static_cast<const char*>(nullptr)},
         "b=1",
         "a=;b=1;c=;"},
        {"empty text is kept", {"a", ""}, "a=", "a=;"},
        {"array repeats its key",
         {"ids", JsonParameter::Array({1, nullptr, JsonParameter::Array({2, 3}), "x"}), "after", 0},
         "ids=1&ids=&ids=2&ids=3&ids=x&after=0",
         "ids={1, , {2, 3}, x};after=0;"},
        {"empty array sends nothing", {"ids", JsonParameter::Array({})}, "", "ids={};"},
        {"keys by their text form", {5, "five"}, "5=five", "5=five;"},
        {"null key drops its pair", {nullptr, "lost", "kept", "1"}, "kept=1", "kept=1;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::HttpForm form;
        JsonControllerBase::PostLog post;
        EXPECT_TRUE(JsonControllerBase::DictionaryToWWWForm(form, post, c.parameter));
        EXPECT_EQ(form.Encode(), c.form);
        EXPECT_EQ(PostLogText(post), c.post);
    }
}

TEST(JsonControllerBaseTest, RefusesEmptyAndOddParameterLists) {
    // An empty list and an odd count are both refused, each with its own message.
    const std::pair<JsonParameters, const char*> cases[] = {
        {{}, "formが設定されていません。"},
        {{"a"}, "Postするkeyとobjectの数が一致していません"},
        {{"a", "1", "b"}, "Postするkeyとobjectの数が一致していません"},
    };
    for (const auto& [parameter, message] : cases) {
        eng::LogCapture log;
        eng::HttpForm form;
        // Stale content in both outputs shows that a refusal clears them; with empty ones, leaving
        // them untouched would pass too.
        form.Add("stale", "x");
        JsonControllerBase::PostLog post{{"stale", "x"}};
        EXPECT_FALSE(JsonControllerBase::DictionaryToWWWForm(form, post, parameter));
        EXPECT_TRUE(form.Empty());
        EXPECT_TRUE(post.empty());
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, message));
    }
}

TEST(JsonControllerBaseTest, ArrayToStringWritesBracedList) {
    EXPECT_EQ(JsonControllerBase::ArrayToString({}), "{}");
    // A null element becomes empty text but keeps its separators, so the positions of the others
    // can still be read.
    EXPECT_EQ(JsonControllerBase::ArrayToString({"a", nullptr, 3}), "{a, , 3}");
}

TEST(JsonControllerBaseTest, IsJsonNeedsABracedBodyWithoutError) {
    EXPECT_FALSE(JsonControllerBase::IsJson(nullptr));
    // The shape test wants a brace as the very first and very last character and trims nothing, so
    // a leading space or a trailing newline is enough to fail.
    const std::pair<std::string, bool> bodies[] =
        {
            {"{}", true},   {"{\"eof\":true}", true}, {"", false},    {"plain text", false},
            {"[1]", false}, {"{\"a\":1", false},      {" {}", false}, {"{}\n", false},
            {"{}{}", true},  // shaped like JSON; the parser refuses it later
        };
    for (const auto& [body, expected] : bodies) {
        auto request = eng::HttpRequest::Completed("http://127.0.0.1/", 200, body);
        EXPECT_EQ(JsonControllerBase::IsJson(&request), expected) << body;
    }
    // The body alone would pass; the error text makes the answer false.
    auto failed = eng::HttpRequest::Completed("http://127.0.0.1/", 500, "{}", "HTTP 500");
    EXPECT_FALSE(JsonControllerBase::IsJson(&failed));
}

TEST(JsonControllerBaseTest, ToLogListsPostsAndBodyWithSecretsMasked) {
    // Values are masked by key, and the same secret inside the body is masked as well, while the
    // members around it stay readable.
    JsonControllerBase::PostLog post{
        {"generate_id", "g1"}, {"password", "hunter2"}, {"new_password", "swordfish"}, {"link_id", "me"}};
    auto done = eng::HttpRequest::Completed("http://127.0.0.1/Takeover/Load", 200,
                                            R"({"eof":true,"takeover":{"password":"hunter2"}})");
    EXPECT_EQ(JsonControllerBase::ToLog(done, post),
              "Url : http://127.0.0.1/Takeover/Load\nPost generate_id : ********\nPost password : ********"
              "\nPost new_password : ********\nPost link_id : ********"
              "\ntext : {\"eof\":true,\"takeover\":{\"password\":\"********\"}}");
    // A failed request ends its log with the error in place of the body, and an empty record adds
    // no Post lines.
    auto failed = eng::HttpRequest::Completed("http://127.0.0.1/x", 0, "", "Couldn't connect");
    EXPECT_EQ(JsonControllerBase::ToLog(failed, {}), "Url : http://127.0.0.1/x\nerorr : Couldn't connect");
}

TEST(JsonControllerBaseTest, MasksSecretMembersInLoggedText) {
    // Masking works on the text itself, so it also copes with bodies that do not parse: an
    // unterminated value is masked and gets a closing quote. Spacing around the colon is kept, an
    // escaped quote does not end a value, and a number is replaced by a quoted mask. The word
    // counts only as a member name, not as a value or inside another string.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"password":"hunter2","link_id":"abc","new_link_id":"def"})",
         R"({"password":"********","link_id":"********","new_link_id":"********"})"},
        {R"({"takeover": {"link_id": "id", "password" : "p\"w"}})",
         R"({"takeover": {"link_id": "********", "password" : "********"}})"},
        {R"({"new_password":1234,"x":"password"})", R"({"new_password":"********","x":"password"})"},
        {R"({"note":"the password is \"password\": \"x\""})",
         R"({"note":"the password is \"password\": \"x\""})"},
        {R"({"password":{"nested":1}})", R"({"password":{"nested":1}})"},
        {R"({"password":"unterminated)", R"({"password":"********")"},
        {R"({"user":{"generateId":"0f3a","publicId":"P1"}})",
         R"({"user":{"generateId":"********","publicId":"P1"}})"},
        {R"({"password)", R"({"password)"},
        {"plain text", "plain text"},
    };
    for (const auto& [text, masked] : cases)
        EXPECT_EQ(JsonControllerBase::MaskSecretMembers(text), masked) << text;
}

TEST(JsonControllerBaseTest, LoggedBodiesAreCutToTheCapAtACharacterBoundary) {
    // The secret stands at the front, ahead of the cut, so its absence proves masking and not mere
    // truncation.
    std::string big = R"({"link_id":"mine","comment":")" + std::string(300000, 'x') + "\"}";
    std::string logged = JsonControllerBase::LoggedBody(big);
    // The extra 40 bytes leave room for the note on the cut, which gives the full size of the
    // body, here 29 + 300000 + 2 = 300031 bytes.
    EXPECT_LT(logged.size(), JsonControllerBase::MaxLoggedBodyBytes + 40);
    EXPECT_EQ(logged.find("mine"), std::string::npos);
    EXPECT_NE(logged.find("(" + std::to_string(big.size()) + " bytes)"), std::string::npos);
    // Three-byte characters across the cut: no half character is left.
    std::string kana;
    for (int i = 0; i < 1000; ++i) kana += "\xE3\x81\x82";
    std::string cut = JsonControllerBase::LoggedBody(kana);
    // The text is 3000 bytes of three-byte characters, so a cut inside one would leave a remainder
    // of 1 or 2 before the dots.
    EXPECT_EQ(cut.substr(0, cut.find("...")).size() % 3, 0u);
    EXPECT_EQ(JsonControllerBase::LoggedBody("{\"eof\":true}"), "{\"eof\":true}");
}

}  // namespace
