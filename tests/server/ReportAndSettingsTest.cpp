/*
 * Checks two flows in opposite directions: reports that players send in, and lists that the
 * operator supplies and players read. Reports are posted to their routes and then counted in the
 * database, since the reply alone does not show what was stored. Lists are written to a file in
 * the test's folder, imported through the admin command and read back over HTTP from the server
 * that was already running. Both halves also check that refused input leaves no trace.
 */
#include <fstream>

#include "ServerFixture.h"
#include "server/DateTimeText.h"

namespace bwserver::test {
namespace {

class ServerReportTest : public ServerFixture {};

// Builds a complete stage report of 18 fields: nine here, three items, three continues and three
// at the end. The test for missing fields drops each in turn, so every field added here must be
// one the route requires.
Fields StageFields(const std::string& id) {
    Fields fields = {{"generate_id", id},   {"stage_id", "12"},   {"result", "0"},
                     {"remain_time", "41"}, {"clear_time", "79"}, {"delete_block", "144"},
                     {"old_star", "3"},     {"get_star", "0"},    {"all_star", "30"}};
    for (int i = 1; i <= 3; ++i) fields.emplace_back("use_item_" + std::to_string(i), std::to_string(i));
    for (int i = 1; i <= 3; ++i) fields.emplace_back("use_continue_" + std::to_string(i), "0");
    fields.insert(fields.end(), {{"debug", "0"}, {"version", "1"}, {"app_ver", "1.0.0"}});
    return fields;
}

TEST_F(ServerReportTest, EveryReportIsStored) {
    std::string id = RegisterPlayer();
    struct Case {
        std::string path;
        Fields fields;
        // Goes straight after FROM in CountRows(), so it may carry a WHERE clause that checks
        // stored values as well as the number of rows.
        std::string table;
    };
    // The negative add_num shows that the sign is kept, and 1700000000123 is too large for 32
    // bits, so finding it again shows that the time is stored whole.
    const std::vector<Case> cases = {
        {"/History/InsertStage", StageFields(id), "stage_history"},
        {"/History/InsertDiamond",
         {{"generate_id", id},
          {"type_name", "Spend"},
          {"type_id", "3"},
          {"add_num", "-10"},
          {"rest_num", "15"},
          {"debug", "0"},
          {"app_ver", "1.0.0"}},
         "diamond_history WHERE add_num = -10 AND rest_num = 15"},
        {"/History/InsertVideo",
         {{"generate_id", id}, {"type_name", "Life"}, {"type_id", "1"}, {"debug", "1"}, {"app_ver", "1.0.0"}},
         "video_history"},
        {"/History/InsertError",
         {{"spot", "7"}, {"userId", id}, {"error", "line one\nline two"}},
         "error_reports"},
        {"/InstallReferrer/Register",
         {{"generate_id", id},
          {"referrer", "utm_source=a&utm_medium=b"},
          {"click", "0"},
          {"begin", "1700000000123"}},
         "referrers WHERE begin_time = 1700000000123"},
        {"/FeedBack/Send",
         {{"generate_id", id}, {"type", "0"}, {"comment", "楽しい！"}, {"app_ver", "1.0.0"}},
         "feedback"},
        {"/Ad/InsertAdvertisingId",
         {{"advertisingId", "38400000-8cf0-11bd-b23e-10b96e40000d"}},
         "advertising_ids"},
    };
    for (const auto& c : cases) {
        Answer answer = Post(c.path, c.fields);
        EXPECT_TRUE(answer.Ok()) << c.path << " " << answer.body;
        // Exactly one row, because the database starts empty and each route is called once in this
        // loop.
        EXPECT_EQ(CountRows(c.table), 1) << c.table;
    }
    // A second feedback from the same player is accepted too. It comes after the loop, where it
    // cannot disturb the count of one.
    EXPECT_EQ(Post("/FeedBack/Send", {{"generate_id", id}, {"type", "0"}, {"comment", "x"}, {"app_ver", "1"}})
                  .json["result"],
              0);
    Answer login = Post("/User/Login", {{"generateId", id}, {"appVer", "1"}, {"model", "x"}});
    // Reflects the referrer stored in the loop above, so the login has to come after it.
    EXPECT_EQ(login.json["user"]["referrerType"], 1);
}

TEST_F(ServerReportTest, EachMissingStageFieldRefusesTheWholeReport) {
    std::string id = RegisterPlayer();
    Fields complete = StageFields(id);
    for (std::size_t skip = 0; skip < complete.size(); ++skip) {
        Fields partial = complete;
        // Works on a fresh copy each round, so exactly one field is missing at a time.
        partial.erase(partial.begin() + skip);
        Answer answer = Post("/History/InsertStage", partial);
        EXPECT_EQ(answer.status, 400) << complete[skip].first;
        EXPECT_EQ(answer.json["eof"], true);
        EXPECT_FALSE(answer.json["error"].get<std::string>().empty());
    }
    // Zero rows after 18 refused reports: none was stored in part.
    EXPECT_EQ(CountRows("stage_history"), 0);
}

class ServerSettingsTest : public ServerFixture {
  protected:
    std::string WriteFile(const std::string& name, const std::string& text) {
        std::string path = (directory_ / name).string();
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the command reads the file.
        std::ofstream(path) << text;
        return path;
    }
};

TEST_F(ServerSettingsTest, OperatorFileFeedsTheThreeLists) {
    // One day, 86400 seconds, to either side of the test clock, so entry 4 is inside its window
    // and entry 6 is still ahead of its own.
    std::string past = DateTimeText::Format(Now() - 86400);
    std::string future = DateTimeText::Format(Now() + 86400);
    // A braced list becomes a JSON object when each element is a pair that starts with a string,
    // and an array otherwise. The extra braces around the single incentive keep it an array of
    // one.
    nlohmann::json file = {
        {"generalList",
         {{{"id", 1}, {"active", true}, {"string1", "1.2.0"}, {"string2", "更新があります"}, {"int1", 1}},
          {{"id", 4}, {"active", true}, {"int1", 15}, {"start", past}, {"end", future}},
          {{"id", 5}, {"active", false}, {"int1", 1}},
          {{"id", 6}, {"active", true}, {"int2", 3600}, {"start", future}}}},
        {"incentiveList",
         {{{"id", 2},
           {"spot", 1},
           {"active", true},
           {"language", "!japanese"},
           {"interval", 2},
           {"url", "https://example.com"}}}},
        {"adList",
         {{{"id", 1},
           {"platform", 0},
           {"spot", 0},
           {"type", 1},
           {"active", true},
           {"percent", 30},
           {"language", ""}},
          {{"id", 2}, {"spot", 0}, {"active", true}, {"percent", 50}}}}};
    std::string output;
    ASSERT_EQ(Admin({"import", WriteFile("operator.json", file.dump())}, &output), 0) << output;

    Answer general = Get("/General/GetGeneralList");
    ASSERT_TRUE(general.Ok()) << general.body;
    const auto& list = general.json["generalList"];
    ASSERT_EQ(list.size(), 2u);  // the inactive and the not yet started entries stay back
    EXPECT_EQ(list[0]["id"], 1);
    EXPECT_EQ(list[0]["string2"], "更新があります");
    // Neither int5 nor common is in the file; the reply fills them with 0 and an empty string
    // instead of leaving them out.
    EXPECT_EQ(list[0]["int5"], 0);
    EXPECT_EQ(list[0]["common"], "");
    EXPECT_EQ(list[1]["int1"], 15);

    Answer incentives = Get("/Incentive/GetIncentiveList");
    ASSERT_TRUE(incentives.Ok());
    ASSERT_EQ(incentives.json["incentiveList"].size(), 1u);
    EXPECT_EQ(incentives.json["incentiveList"][0]["interval"], 2);
    EXPECT_EQ(incentives.json["incentiveList"][0]["last"], false);

    Answer ads = Get("/Ad/GetAdList");
    ASSERT_TRUE(ads.Ok());
    ASSERT_EQ(ads.json["adList"].size(), 2u);
    // The second ad was written with four members only, yet the reply has to carry all eight.
    for (const char* member : {"id", "platform", "spot", "type", "active", "percent", "reward", "language"}) {
        EXPECT_TRUE(ads.json["adList"][1].contains(member)) << member;
    }
    EXPECT_EQ(ads.json["adList"][1]["platform"], 0);
    EXPECT_TRUE(ads.json["adList"][1]["active"].is_boolean());
}

TEST_F(ServerSettingsTest, BadOperatorInputChangesNothing) {
    // This entry has to survive every import below unchanged.
    ASSERT_EQ(Admin({"general", "put", R"({"id": 4, "active": true, "int1": 10})"}), 0);
    // Each file is wrong in its own way: no JSON, an unknown member, no id, text for a number, an
    // unreadable date, an id used twice, a fraction for a percent, an unknown list. The seventh
    // also holds a valid empty generalList next to the faulty adList.
    const std::vector<std::string> badFiles = {
        "not json",
        R"({"generalList": [{"id": 1, "inte1": 3}]})",
        R"({"generalList": [{"active": true}]})",
        R"({"generalList": [{"id": 1, "int1": "ten"}]})",
        R"({"generalList": [{"id": 1, "start": "tomorrow"}]})",
        R"({"generalList": [{"id": 1}, {"id": 1}]})",
        R"({"generalList": [], "adList": [{"id": 1, "percent": 1.5}]})",
        R"({"settings": []})",
    };
    for (std::size_t i = 0; i < badFiles.size(); ++i) {
        std::string output;
        EXPECT_NE(Admin({"import", WriteFile("bad" + std::to_string(i) + ".json", badFiles[i])}, &output), 0)
            << badFiles[i];
    }
    Answer general = Get("/General/GetGeneralList");
    // Still one entry: id 1 from the refused files did not get in, and id 4 kept its value.
    ASSERT_EQ(general.json["generalList"].size(), 1u);
    EXPECT_EQ(general.json["generalList"][0]["int1"], 10);

    EXPECT_EQ(Admin({"general", "remove", "4"}), 0);
    // Removing an entry that is already gone is an error, not a silent success.
    EXPECT_NE(Admin({"general", "remove", "4"}), 0);
    EXPECT_TRUE(Get("/General/GetGeneralList").json["generalList"].empty());
}

}  // namespace
}  // namespace bwserver::test
