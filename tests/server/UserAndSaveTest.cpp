/*
 * Runs registration, login, backup and restore through the form routes and compares the JSON
 * answers with what the store holds. The fixture supplies the requests, a clock that tests move
 * with Advance and read with Now, and direct queries on the tables. Each test registers its
 * players first, because the returned id is what the later calls identify the account by. The
 * threaded tests join their writers before they count rows, so the figures are final.
 */
#include <regex>

#include "ServerFixture.h"
#include "server/DateTimeText.h"

namespace bwserver::test {
namespace {

using ServerUserTest = ServerFixture;

TEST_F(ServerUserTest, RegisterHandsOutDistinctRandomIds) {
    std::string publicA, publicB;
    std::string a = RegisterPlayer(&publicA);
    std::string b = RegisterPlayer(&publicB);
    EXPECT_TRUE(std::regex_match(a, std::regex("[0-9a-f]{32}"))) << a;
    EXPECT_NE(a, b);
    EXPECT_FALSE(publicA.empty());
    EXPECT_NE(publicA, publicB);
    // The public id must not contain the private one, which is what the other calls accept as
    // proof of the account.
    EXPECT_EQ(publicA.find(a), std::string::npos);
}

TEST_F(ServerUserTest, LoginReturnsTheUserAndRecordsTheDevice) {
    std::string publicId;
    std::string id = RegisterPlayer(&publicId);
    // An hour's gap separates login from registration, so updateDateTime can match Now only if the
    // login wrote it.
    Advance(3600);
    Answer login = Post("/User/Login", {{"generateId", id}, {"appVer", "1.1.0"}, {"model", "Phone 2"}});
    ASSERT_TRUE(login.Ok()) << login.body;
    const auto& user = login.json["user"];
    EXPECT_EQ(user["generateId"], id);
    EXPECT_EQ(user["publicId"], publicId);
    EXPECT_EQ(user["appVer"], "1.1.0");
    EXPECT_EQ(user["model"], "Phone 2");
    EXPECT_EQ(user["language"], "Japanese");
    EXPECT_EQ(user["updateDateTime"], DateTimeText::Format(Now()));
    EXPECT_EQ(login.json["serverDateTime"], DateTimeText::Format(Now()));

    // This id has the right shape but was never registered, so the refusal comes from the lookup
    // and not from the format.
    Answer unknown = Post(
        "/User/Login", {{"generateId", "0123456789abcdef0123456789abcdef"}, {"appVer", "1"}, {"model", "x"}});
    EXPECT_FALSE(unknown.Ok());
    EXPECT_EQ(unknown.json["eof"], true);
    EXPECT_FALSE(unknown.json["error"].get<std::string>().empty());
}

// Signing in again within the same second changes nothing stored and answers the same; a new build or
// model within that second is still recorded.
TEST_F(ServerUserTest, ARepeatedLoginAnswersTheSameAndANewBuildIsStillRecorded) {
    std::string id = RegisterPlayer();
    Advance(60);
    Answer first = Post("/User/Login", {{"generateId", id}, {"appVer", "1.1.0"}, {"model", "Phone 2"}});
    Answer again = Post("/User/Login", {{"generateId", id}, {"appVer", "1.1.0"}, {"model", "Phone 2"}});
    ASSERT_TRUE(first.Ok()) << first.body;
    ASSERT_TRUE(again.Ok()) << again.body;
    EXPECT_EQ(again.json["user"], first.json["user"]);

    Answer newBuild = Post("/User/Login", {{"generateId", id}, {"appVer", "1.2.0"}, {"model", "Phone 3"}});
    ASSERT_TRUE(newBuild.Ok()) << newBuild.body;
    EXPECT_EQ(newBuild.json["user"]["appVer"], "1.2.0");
    // Reading the table shows that the new build was stored and not merely echoed, and that
    // repeated logins added no second user.
    EXPECT_EQ(Column("SELECT app_ver || ' ' || model FROM users"), std::vector<std::string>{"1.2.0 Phone 3"});

    // With build and model unchanged, one second of difference must be enough to update the row.
    Advance(1);
    Answer later = Post("/User/Login", {{"generateId", id}, {"appVer", "1.2.0"}, {"model", "Phone 3"}});
    EXPECT_EQ(later.json["user"]["updateDateTime"], DateTimeText::Format(Now()));
    EXPECT_EQ(Column("SELECT updated FROM users"), std::vector<std::string>{std::to_string(Now())});
}

using ServerSaveTest = ServerFixture;

TEST_F(ServerSaveTest, KeepsTheLatestBackupPerAccount) {
    std::string id = RegisterPlayer();
    ASSERT_TRUE(SaveBackup(id, "first", "1_0_0_0_0_5___1_1_1_1").Ok());
    // The last two arguments are the star and unlock values that the restore below must hand back.
    Answer second = SaveBackup(id, "second", "120_1_2_0_0_5___9_3_10_1", "3302", "12,30");
    ASSERT_TRUE(second.Ok()) << second.body;
    EXPECT_EQ(second.json["restore"], 0);
    EXPECT_EQ(second.json["data"], "120_1_2_0_0_5___9_3_10_1");
    EXPECT_EQ(CountRows("backups"), 1);

    Answer restore = Post("/Save/Restore", {{"generate_id", id}});
    ASSERT_TRUE(restore.Ok()) << restore.body;
    EXPECT_EQ(restore.json["name"], "second");
    EXPECT_EQ(restore.json["star"], "3302");
    EXPECT_EQ(restore.json["unlock"], "12,30");
    EXPECT_EQ(restore.json["restore"], 0);

    // The name sent with a backup also becomes the user's name, which the next login shows.
    Answer login = Post("/User/Login", {{"generateId", id}, {"appVer", "1"}, {"model", "x"}});
    EXPECT_EQ(login.json["user"]["name"], "second");
}

TEST_F(ServerSaveTest, ConcurrentBackupsAllSucceed) {
    constexpr int Players = 8;
    constexpr int SavesEach = 20;
    std::vector<std::string> ids;
    for (int i = 0; i < Players; ++i) ids.push_back(RegisterPlayer());
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int p = 0; p < Players; ++p) {
        // The index is captured by value because the loop variable moves on while the thread runs.
        threads.emplace_back([&, p] {
            for (int s = 0; s < SavesEach; ++s) {
                if (!SaveBackup(ids[p], "p" + std::to_string(p), std::to_string(s)).Ok()) ++failures;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(CountRows("backups"), Players);
    for (int p = 0; p < Players; ++p) {
        Answer restore = Post("/Save/Restore", {{"generate_id", ids[p]}});
        // Each player has a single writer sending 0 to 19 in order, so 19 must remain; a lower
        // number would mean that an older save overwrote a newer one.
        EXPECT_EQ(restore.json["data"], std::to_string(SavesEach - 1));
    }
}

// Saves of players the server does not know, sent among good ones at the same moment, fail alone.
TEST_F(ServerSaveTest, ConcurrentSavesOfUnknownPlayersFailAlone) {
    constexpr int Players = 8;
    constexpr int SavesEach = 20;
    std::vector<std::string> ids;
    for (int i = 0; i < Players; ++i) ids.push_back(RegisterPlayer());
    std::atomic<int> goodFailed{0}, unknownTaken{0};
    std::vector<std::thread> threads;
    for (int p = 0; p < Players; ++p) {
        threads.emplace_back([&, p] {
            for (int s = 0; s < SavesEach; ++s) {
                if (!SaveBackup(ids[p], "p" + std::to_string(p), std::to_string(s)).Ok()) ++goodFailed;
                // The 30 fixed characters and the suffix 10 to 17 make up the 32 of a real id,
                // with a different unknown player for each thread.
                Answer unknown =
                    SaveBackup("0123456789abcdef0123456789abcd" + std::to_string(10 + p), "x", "1");
                // The object check comes first because value() throws on other JSON types; an
                // answer without an error message counts as a failure of the test.
                bool refused = unknown.json.is_object() && !unknown.json.value("error", "").empty();
                if (unknown.Ok() || !refused) ++unknownTaken;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(goodFailed.load(), 0);
    EXPECT_EQ(unknownTaken.load(), 0);
    // Eight rows mean that no refused save left a row behind and that each good player kept one.
    EXPECT_EQ(CountRows("backups"), Players);
    for (int p = 0; p < Players; ++p) {
        Answer restore = Post("/Save/Restore", {{"generate_id", ids[p]}});
        EXPECT_EQ(restore.json["data"], std::to_string(SavesEach - 1));
    }
}

}  // namespace
}  // namespace bwserver::test
