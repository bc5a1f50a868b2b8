/*
 * Sends malformed, oversized, empty and random requests to the game server and checks that it
 * refuses them with a JSON error and keeps nothing. The fixture supplies the server, the request
 * helpers and the row counts; a test that needs a valid player registers one first. After the bad
 * requests come row counts or a good request, so a server that stored part of a refused request,
 * or stopped answering, fails as well.
 */
#include <random>

#include "ServerFixture.h"

namespace bwserver::test {
namespace {

class ServerBadInputTest : public ServerFixture {};

TEST_F(ServerBadInputTest, MalformedSavesAreRefusedAndStoreNothing) {
    std::string id = RegisterPlayer();
    // The baseline that the server accepts. Rows that append to it or change only the content type
    // are refused for that one reason, and it is sent unchanged after the loop to prove so.
    std::string good = "generate_id=" + id + "&diamond=10&stage=3&name=n&data=d&star=1&unlock_stage=1";
    struct Case {
        const char* what;
        std::string body;
        std::string contentType = "application/x-www-form-urlencoded";
    };
    // 99999999999 does not fit in 32 bits, while -2147483648 is the lowest 32-bit value, so a
    // range check has to refuse it, not the number parser. The name a%00b decodes to three
    // characters with a NUL in the middle, and %FF%FE to bytes that cannot occur in UTF-8.
    const std::vector<Case> cases = {
        {"empty body", ""},
        {"missing field", "generate_id=" + id + "&diamond=10&stage=3&name=n&data=d&star=1"},
        {"non-numeric integer",
         "generate_id=" + id + "&diamond=ten&stage=3&name=n&data=d&star=1&unlock_stage=1"},
        {"integer overflow",
         "generate_id=" + id + "&diamond=99999999999&stage=3&name=n&data=d&star=1&unlock_stage=1"},
        {"negative diamonds",
         "generate_id=" + id + "&diamond=-2147483648&stage=3&name=n&data=d&star=1&unlock_stage=1"},
        {"diamonds above the cap",
         "generate_id=" + id + "&diamond=100000000&stage=3&name=n&data=d&star=1&unlock_stage=1"},
        {"negative stage", "generate_id=" + id + "&diamond=10&stage=-5&name=n&data=d&star=1&unlock_stage=1"},
        {"broken escape", good + "&x=%G1"},
        {"invalid UTF-8",
         "generate_id=" + id + "&diamond=10&stage=3&name=%FF%FE&data=d&star=1&unlock_stage=1"},
        {"control character",
         "generate_id=" + id + "&diamond=10&stage=3&name=a%00b&data=d&star=1&unlock_stage=1"},
        {"repeated scalar", good + "&diamond=11"},
        {"oversized field", "generate_id=" + id + "&diamond=10&stage=3&name=" + std::string(300, 'n') +
                                "&data=d&star=1&unlock_stage=1"},
        {"overlong generate id",
         "generate_id=" + std::string(65, 'a') + "&diamond=10&stage=3&name=n&data=d&star=1&unlock_stage=1"},
        {"wrong content type", good, "application/json"},
        {"multipart body", good, "multipart/form-data; boundary=x"},
    };
    for (const auto& c : cases) {
        Answer answer = PostRaw("/Save/Save", c.body, c.contentType);
        EXPECT_GE(answer.status, 400) << c.what;
        EXPECT_LT(answer.status, 500) << c.what;
        // value() falls back to false when the key is absent, so an answer without eof fails here.
        EXPECT_EQ(answer.json.value("eof", false), true) << c.what << " " << answer.body;
        EXPECT_FALSE(answer.json.value("error", "").empty()) << c.what;
    }
    EXPECT_EQ(CountRows("backups"), 0);
    EXPECT_TRUE(PostRaw("/Save/Save", good).Ok());
    // The accepted side of the limits: 99999999 diamonds pass where 100000000 did not, and stage 0
    // passes where -5 did not.
    EXPECT_TRUE(PostRaw("/Save/Save",
                        "generate_id=" + id + "&diamond=99999999&stage=0&name=n&data=d&star=1&unlock_stage=1")
                    .Ok());
}

TEST_F(ServerBadInputTest, OversizedBodiesAndUnknownActionsGetJsonErrors) {
    // With the five characters of name= the body is 71685 bytes. It also lacks fields, which alone
    // would give 400, so the 413 shows that size is judged first.
    Answer huge = PostRaw("/Save/Save", "name=" + std::string(70 * 1024, 'x'));
    EXPECT_EQ(huge.status, 413);
    EXPECT_EQ(huge.json.value("eof", false), true);
    EXPECT_FALSE(huge.json.value("error", "").empty());
    // An unknown action, a missing action, an unknown group, and a known action in the wrong case:
    // /User/Register exists, so names are matched case-sensitively.
    for (const char* path : {"/User/Delete", "/Save/", "/Nothing/Here", "/User/register"}) {
        Answer answer = Post(path, {{"generate_id", "x"}});
        EXPECT_EQ(answer.status, 404) << path;
        EXPECT_EQ(answer.json.value("error", ""), "unknown action") << path;
    }
    EXPECT_TRUE(Get("/General/GetGeneralList").Ok());  // still serving
}

TEST_F(ServerBadInputTest, EveryActionAnswersAnEmptyRequestWithAnErrorOrAList) {
    const std::vector<std::string> listsWithoutFields = {"/General/GetGeneralList",
                                                         "/Incentive/GetIncentiveList", "/Ad/GetAdList"};
    const std::vector<std::string> paths = {"/User/Register",
                                            "/User/Login",
                                            "/History/InsertStage",
                                            "/History/InsertDiamond",
                                            "/History/InsertVideo",
                                            "/History/InsertError",
                                            "/Takeover/CheckLinkId",
                                            "/Takeover/Register",
                                            "/Takeover/ChangeLinkId",
                                            "/Takeover/ChangePassword",
                                            "/Takeover/Load",
                                            "/Takeover/GetLinkJson",
                                            "/Present/LoadPresentList",
                                            "/Present/LoadPresentHistoryList",
                                            "/Present/GetPresent",
                                            "/Save/Save",
                                            "/Save/Restore",
                                            "/InstallReferrer/Register",
                                            "/FeedBack/Send",
                                            "/Ad/InsertAdvertisingId"};
    for (const auto& path : paths) {
        for (const Answer& answer : {Get(path), PostRaw(path, "unrelated=1")}) {
            EXPECT_EQ(answer.status, 400) << path << " " << answer.body;
            EXPECT_EQ(answer.json.value("eof", false), true) << path;
            EXPECT_FALSE(answer.json.value("error", "").empty()) << path;
            EXPECT_TRUE(answer.json.contains("serverDateTime")) << path;
        }
    }
    for (const auto& path : listsWithoutFields) EXPECT_TRUE(Get(path).Ok()) << path;
    // This test registers no player, so a row could only come from a refused call such as
    // /User/Register.
    EXPECT_EQ(CountRows("users"), 0);
}

TEST_F(ServerBadInputTest, UnknownPlayersAreRefusedWithoutStoring) {
    const std::string stranger = "ffffffffffffffffffffffffffffffff";
    Answer save = Post("/Save/Save", {{"generate_id", stranger},
                                      {"diamond", "1"},
                                      {"stage", "1"},
                                      {"name", ""},
                                      {"data", ""},
                                      {"star", ""},
                                      {"unlock_stage", ""}});
    EXPECT_FALSE(save.Ok());
    EXPECT_EQ(save.json["eof"], true);
    EXPECT_FALSE(Post("/Present/LoadPresentList", {{"generateId", stranger}}).Ok());
    EXPECT_FALSE(Post("/Takeover/GetLinkJson", {{"generate_id", stranger}}).Ok());
    EXPECT_EQ(CountRows("backups"), 0);
    EXPECT_EQ(CountRows("accounts"), 0);
}

TEST_F(ServerBadInputTest, RandomBodiesNeverBreakTheServer) {
    std::string id = RegisterPlayer();
    std::mt19937 random(20240611);
    // The length is passed because the alphabet holds a NUL. Built from the literal alone, the
    // string would stop after the ten characters before it and lose the control and non-ASCII
    // bytes.
    const std::string alphabet = std::string("=&%+aZ09_-\x00\x7f\xc3\xa9\xff", 15);
    const std::vector<std::string> prefixes = {"", "generate_id=" + id + "&",
                                               "generateId=" + id + "&presentId="};
    const std::vector<std::string> paths = {"/Save/Save", "/Present/GetPresent", "/Takeover/Load",
                                            "/History/InsertStage", "/User/Register"};
    // With 3 prefixes and 5 paths the two remainders run through 15 pairs before repeating, so 200
    // rounds try each pair at least 13 times. Round 7, for example, sends prefix 1 to path 2,
    // /Takeover/Load.
    for (int round = 0; round < 200; ++round) {
        std::string body = prefixes[round % prefixes.size()];
        int length = static_cast<int>(random() % 120);
        for (int i = 0; i < length; ++i) body.push_back(alphabet[random() % alphabet.size()]);
        Answer answer = PostRaw(paths[round % paths.size()], body);
        // Fatal, unlike the two checks after it, so the test stops at the first round without a
        // status. Success is allowed, since a random body may happen to be valid.
        ASSERT_GT(answer.status, 0) << body;
        EXPECT_LT(answer.status, 500) << body;
        EXPECT_TRUE(answer.json.is_object()) << body;
    }
    EXPECT_TRUE(Get("/Ad/GetAdList").Ok());
}

}  // namespace
}  // namespace bwserver::test
