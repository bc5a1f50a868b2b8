/*
 * Follows presents from the operator's grant command to the player's list, claim and history.
 * Grants go through Admin() into the same store the running server reads, and everything a player
 * does goes through the HTTP routes. Each test starts on an empty database, so the first grant
 * gets id 1, the next id 2, and several tests rely on that. The rows of present_receipts are the
 * final word on what was taken, whatever the replies say.
 */
#include <thread>

#include "ServerFixture.h"
#include "server/DateTimeText.h"

namespace bwserver::test {
namespace {

class ServerPresentTest : public ServerFixture {
  protected:
    Answer List(const std::string& id) { return Post("/Present/LoadPresentList", {{"generateId", id}}); }
    Answer History(const std::string& id) {
        return Post("/Present/LoadPresentHistoryList", {{"generateId", id}});
    }
    // Sends one presentId field per id, all under the same key; an empty vector sends none at all.
    Answer Receive(const std::string& id, const std::vector<std::string>& presentIds) {
        Fields fields = {{"generateId", id}};
        for (const auto& present : presentIds) fields.emplace_back("presentId", present);
        return Post("/Present/GetPresent", fields);
    }
    // Returns void because ASSERT needs it. A failed ASSERT ends only this helper, and the calling
    // test goes on.
    void Grant(std::vector<std::string> args) {
        args.insert(args.begin(), {"present", "grant"});
        std::string output;
        ASSERT_EQ(Admin(args, &output), 0) << output;
    }
};

TEST_F(ServerPresentTest, GrantedPresentIsListedReceivedOnceAndMovesToHistory) {
    std::string publicId;
    std::string id = RegisterPlayer(&publicId);
    std::string otherPublic;
    std::string other = RegisterPlayer(&otherPublic);
    Grant({"--to", publicId, "--item", "1", "--count", "50", "--description", "Sorry for the outage"});
    Grant({"--to", "all", "--item", "2", "--count", "3", "--description", "Shuffles for everyone"});

    Answer list = List(id);
    ASSERT_TRUE(list.Ok()) << list.body;
    ASSERT_EQ(list.json["presentList"].size(), 2u);
    // The diamonds were granted first and are expected second, after the later grant.
    const auto& diamonds = list.json["presentList"][1];
    EXPECT_EQ(diamonds["itemId"], 1);
    EXPECT_EQ(diamonds["count"], 50);
    EXPECT_EQ(diamonds["description"], "Sorry for the outage");
    EXPECT_TRUE(DateTimeText::Parse(diamonds["start"].get<std::string>()).has_value());
    EXPECT_TRUE(DateTimeText::Parse(diamonds["end"].get<std::string>()).has_value());
    EXPECT_EQ(List(other).json["presentList"].size(), 1u);  // the targeted present is not theirs

    std::string diamondId = std::to_string(diamonds["id"].get<int>());
    // Moves the clock between grant and claim, so the history check below can tell the time of the
    // claim from the time of the grant.
    Advance(60);
    Answer first = Receive(id, {diamondId});
    ASSERT_TRUE(first.Ok()) << first.body;
    EXPECT_EQ(first.json["received"], nlohmann::json::array({diamonds["id"]}));
    // A repeat without a claim id is no error: it succeeds and receives nothing.
    Answer second = Receive(id, {diamondId});
    ASSERT_TRUE(second.Ok());
    EXPECT_TRUE(second.json["received"].empty());
    EXPECT_TRUE(Receive(other, {diamondId}).json["received"].empty());

    EXPECT_EQ(List(id).json["presentList"].size(), 1u);
    Answer history = History(id);
    ASSERT_EQ(history.json["presentList"].size(), 1u);
    EXPECT_EQ(history.json["presentList"][0]["start"], DateTimeText::Format(Now()));
    // Three requests named this present, but only the first left a receipt.
    EXPECT_EQ(CountRows("present_receipts"), 1);
}

TEST_F(ServerPresentTest, SeveralIdsInOneRequestAndOutOfWindowPresents) {
    std::string publicId;
    std::string id = RegisterPlayer(&publicId);
    Grant({"--to", "all", "--item", "3", "--count", "1", "--description", "a"});
    Grant({"--to", "all", "--item", "4", "--count", "1", "--description", "b"});
    Grant({"--to", "all", "--item", "1", "--count", "5", "--description", "expired", "--start",
           "2020-01-01 00:00:00", "--end", "2020-01-02 00:00:00"});
    Grant({"--to", "all", "--item", "1", "--count", "5", "--description", "later", "--start",
           "2099-01-01 00:00:00"});
    ASSERT_EQ(List(id).json["presentList"].size(), 2u);
    // Ids follow the order of the grants: 3 has expired, 4 has not started and 999 does not exist.
    // They are passed over without an error, while 1 and 2 are still received.
    Answer taken = Receive(id, {"1", "2", "3", "4", "999"});
    ASSERT_TRUE(taken.Ok()) << taken.body;
    EXPECT_EQ(taken.json["received"], nlohmann::json::array({1, 2}));
    EXPECT_TRUE(List(id).json["presentList"].empty());
}

TEST_F(ServerPresentTest, MalformedIdsReceiveNothing) {
    std::string id = RegisterPlayer();
    Grant({"--to", "all", "--item", "1", "--count", "5", "--description", "x"});
    // The first two lists also hold the valid id 1. One malformed id refuses the whole request, so
    // not even that present may be taken. The last list sends no presentId at all.
    for (const std::vector<std::string>& ids :
         {std::vector<std::string>{"1", "abc"}, {"1", ""}, {"-1"}, {"1.0"}, {}}) {
        Answer answer = Receive(id, ids);
        EXPECT_FALSE(answer.Ok()) << answer.body;
        EXPECT_EQ(answer.status, 400);
    }
    EXPECT_EQ(CountRows("present_receipts"), 0);
}

TEST_F(ServerPresentTest, GrantCommandChecksItsArguments) {
    RegisterPlayer();
    const std::vector<std::vector<std::string>> bad = {
        {"present", "grant", "--to", "NOSUCHPLAYER", "--item", "1", "--count", "1", "--description", "x"},
        {"present", "grant", "--to", "all", "--item", "one", "--count", "1", "--description", "x"},
        {"present", "grant", "--to", "all", "--item", "1", "--count", "1"},
        {"present", "grant", "--to", "all", "--item", "1", "--count", "-5", "--description", "x"},
        {"present", "grant", "--to", "all", "--item", "1", "--count", "100000000", "--description", "x"},
        {"present", "grant", "--to", "all", "--item", "-1", "--count", "5", "--description", "x"},
        {"present", "grant", "--to", "all", "--item", "1", "--count", "1", "--description", "x", "--end",
         "tomorrow"},
    };
    for (const auto& args : bad) {
        std::string output;
        // The indexes 3, 5 and 7 pick the values of --to, --item and --count, so a new row needs
        // at least eight elements in this order.
        EXPECT_NE(Admin(args, &output), 0) << args[3] << " " << args[5] << " " << args[7];
        EXPECT_FALSE(output.empty());
    }
    std::string output;
    Admin({"present", "grant", "--to", "all", "--item", "1", "--count", "-5", "--description", "x"}, &output);
    // The refused 100000000 in the table above is exactly one over this limit.
    EXPECT_NE(output.find("--count must be an integer from 0 to 99999999"), std::string::npos) << output;
    EXPECT_EQ(CountRows("presents"), 0);
}

// A claim sent again (its reply was lost) gets its first answer and takes nothing more, also when the
// repeat races the original; another claim for the same present takes nothing.
TEST_F(ServerPresentTest, AClaimIdMakesTheClaimIdempotent) {
    std::string id = RegisterPlayer();
    Grant({"--to", "all", "--item", "1", "--count", "50", "--description", "a"});
    Grant({"--to", "all", "--item", "2", "--count", "1", "--description", "b"});
    auto claim = [&](const std::string& claimId) {
        return Post("/Present/GetPresent",
                    {{"generateId", id}, {"presentId", "1"}, {"presentId", "2"}, {"claimId", claimId}});
    };
    // Sized before the threads start and not resized afterwards, so each thread can hold a
    // reference to its own element and write it without a lock.
    std::vector<Answer> racing(8);
    std::vector<std::thread> senders;
    for (auto& answer : racing) senders.emplace_back([&] { answer = claim("c0ffee-1"); });
    for (auto& sender : senders) sender.join();
    // All eight senders must see the full answer, whichever of them did the taking. The receipt
    // count below stays at 2, where taking both presents each time would make it 16.
    for (const auto& answer : racing) {
        ASSERT_TRUE(answer.Ok()) << answer.body;
        EXPECT_EQ(answer.json["received"], nlohmann::json::array({1, 2}));
    }
    EXPECT_EQ(claim("c0ffee-2").json["received"], nlohmann::json::array());
    // Asked again after another claim came up empty, the first claim id still gets its original
    // answer.
    EXPECT_EQ(claim("c0ffee-1").json["received"], nlohmann::json::array({1, 2}));
    EXPECT_EQ(CountRows("present_receipts"), 2);
    // A claim id with spaces is refused as malformed, not treated as a new claim.
    EXPECT_EQ(claim("not a claim").status, 400);
}

}  // namespace
}  // namespace bwserver::test
