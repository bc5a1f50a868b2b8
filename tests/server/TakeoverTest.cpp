/*
 * Drives the takeover routes over HTTP as several devices would, to pin down how progress moves
 * from one player to another and how guessing is held back. A typical test registers an old device
 * with a backup and a takeover ID, then lets a new player load that ID and follows the result
 * through later saves. Waiting is simulated by advancing the fixture's clock, so locks and limits
 * run out without real delay. Some tests start a second server with the same options, and so on
 * the same database and clock, to show that counts are not kept per server. Refusals are mostly
 * told apart by the "result" number in the JSON body, and the check limits by HTTP status 429.
 */
#include <httplib.h>

#include <thread>

#include "ServerFixture.h"
#include "engine/core/LogCapture.h"
#include "server/TakeoverBackoff.h"
#include "server/TakeoverService.h"

namespace bwserver::test {
namespace {

class ServerTakeoverTest : public ServerFixture {
  protected:
    // Puts generate_id in front of the action's own fields. The fields are taken by value, so a
    // caller's list, such as one in a case table, stays unchanged.
    Answer Takeover(const std::string& action, const std::string& generateId, Fields more = {}) {
        more.insert(more.begin(), {"generate_id", generateId});
        return Post("/Takeover/" + action, more);
    }
    // generateId is the player asking to receive the progress, not the owner of linkId. The
    // results seen in these tests are 0 for linked, 1 for a wrong ID or password, 2 for locked and
    // 3 for the player's own ID.
    Answer LoadWith(const std::string& generateId, const std::string& linkId, const std::string& password) {
        return Takeover("Load", generateId, {{"link_id", linkId}, {"password", password}});
    }
    // An old device with progress and a registered takeover ID "oldphone" / "secret1".
    std::string OldDevice() {
        // The checks below are EXPECT rather than ASSERT because a fatal assertion can only be
        // used in a function that returns void.
        std::string id = RegisterPlayer();
        EXPECT_TRUE(SaveBackup(id, "Hana", "120_1_2_0_0_5___9_3_10_1", "3332", "4,8").Ok());
        EXPECT_TRUE(Takeover("Register", id, {{"link_id", "oldphone"}, {"password", "secret1"}}).Ok());
        return id;
    }
};

// Follows an ID from unset to registered, then tries the two conflicts: another player wanting the
// same ID, and the same player wanting a second one. A player without an ID gets a successful
// answer with an empty link_id, not an error.
TEST_F(ServerTakeoverTest, RegisterCheckAndGetLinkJson) {
    std::string id = RegisterPlayer();
    Answer none = Takeover("GetLinkJson", id);
    ASSERT_TRUE(none.Ok()) << none.body;
    EXPECT_EQ(none.json["takeover"]["link_id"], "");

    EXPECT_EQ(Takeover("CheckLinkId", id, {{"link_id", "myphone"}}).json["result"], 0);
    Answer registered = Takeover("Register", id, {{"link_id", "myphone"}, {"password", "pass1234"}});
    ASSERT_TRUE(registered.Ok()) << registered.body;
    EXPECT_EQ(registered.json["takeover"]["link_id"], "myphone");
    EXPECT_FALSE(registered.json["takeover"].contains("password"));
    EXPECT_EQ(Takeover("GetLinkJson", id).json["takeover"]["link_id"], "myphone");

    std::string other = RegisterPlayer();
    // CheckLinkId gives 1 for an ID that is taken; the same question gave 0 while it was free.
    EXPECT_EQ(Takeover("CheckLinkId", other, {{"link_id", "myphone"}}).json["result"], 1);
    EXPECT_FALSE(Takeover("Register", other, {{"link_id", "myphone"}, {"password", "pass1234"}}).Ok());
    EXPECT_FALSE(Takeover("Register", id, {{"link_id", "another"}, {"password", "pass1234"}}).Ok());

    // The argument carries a WHERE clause after the table name. The first count expects one row
    // whose hash starts with the Argon2id marker, so the two refused registrations added none; the
    // second looks for the password in clear text.
    EXPECT_EQ(CountRows("takeovers WHERE password_hash LIKE '$argon2id$%'"), 1);
    EXPECT_EQ(CountRows("takeovers WHERE password_hash LIKE '%pass1234%'"), 0);
}

TEST_F(ServerTakeoverTest, InputOutsideFourToSixteenCharactersIsRefused) {
    std::string id = RegisterPlayer();
    struct Case {
        std::string linkId;
        bool accepted;
    };
    // Both edges are tried from either side: 3 and 4 characters, 16 and 17. The last ID is four
    // characters of three UTF-8 bytes each and shows that text beyond ASCII is accepted.
    const Case cases[] = {{"abc", false},
                          {"abcd", true},
                          {std::string(16, 'x'), true},
                          {std::string(17, 'x'), false},
                          {"\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82\xE3\x81\x82", true}};
    for (const auto& c : cases) {
        Answer answer = Takeover("CheckLinkId", id, {{"link_id", c.linkId}});
        EXPECT_EQ(answer.Ok(), c.accepted) << c.linkId << " " << answer.body;
    }
    // The password has a lower limit too. The ID is valid here, so the three-character password is
    // what causes the refusal, and no row may be left behind.
    EXPECT_FALSE(Takeover("Register", id, {{"link_id", "goodid"}, {"password", "abc"}}).Ok());
    EXPECT_EQ(CountRows("takeovers"), 0);
}

// The new device has saved empty progress before it loads, so the test can tell the moved progress
// from its own.
TEST_F(ServerTakeoverTest, LoadLinksTheDeviceAndRestoreIsAnsweredOnce) {
    std::string oldId = OldDevice();
    std::string newId = RegisterPlayer();
    ASSERT_TRUE(SaveBackup(newId, "", "0_0_0_0_0_5___0_0_0_0", "", "").Ok());

    Answer load = LoadWith(newId, "oldphone", "secret1");
    ASSERT_TRUE(load.Ok()) << load.body;
    EXPECT_EQ(load.json["result"], 0);

    // A backup that arrives first (the app went to the background) must not overwrite the moved progress.
    Answer first = SaveBackup(newId, "", "0_0_0_0_0_5___0_0_0_0", "", "");
    ASSERT_TRUE(first.Ok());
    EXPECT_EQ(first.json["restore"], 1);
    EXPECT_EQ(first.json["name"], "Hana");
    EXPECT_EQ(first.json["data"], "120_1_2_0_0_5___9_3_10_1");
    EXPECT_EQ(first.json["star"], "3332");
    EXPECT_EQ(first.json["unlock"], "4,8");
    // Asking again still gives restore 1: the moved progress stays pending until the device
    // confirms it through /Save/Restore. If the first answer were lost, the device could still
    // fetch it.
    EXPECT_EQ(SaveBackup(newId, "", "0_0_0_0_0_5___0_0_0_0", "", "").json["restore"], 1);

    // The confirmation ends the pending state, so from here on the new device's backups are stored
    // again, as the change from 120 to 121 in the data shows.
    ASSERT_TRUE(Post("/Save/Restore", {{"generate_id", newId}}).Ok());
    Answer after = SaveBackup(newId, "Hana", "121_1_2_0_0_5___9_3_10_1", "3333", "4,8");
    EXPECT_EQ(after.json["restore"], 0);
    EXPECT_EQ(after.json["data"], "121_1_2_0_0_5___9_3_10_1");

    // The ID moved with the progress; the old device goes on with an account of its own.
    EXPECT_EQ(Takeover("GetLinkJson", newId).json["takeover"]["link_id"], "oldphone");
    EXPECT_EQ(Takeover("GetLinkJson", oldId).json["takeover"]["link_id"], "");
    // The old device's save must land in its own account. The request after it reads the new
    // device's data again and still finds 121, not the 5 just saved.
    Answer oldSave = SaveBackup(oldId, "Hana", "5_0_0_0_0_5___0_0_0_0");
    EXPECT_EQ(oldSave.json["restore"], 0);
    EXPECT_EQ(Post("/Save/Restore", {{"generate_id", newId}}).json["data"], "121_1_2_0_0_5___9_3_10_1");
}

// A wrong password and an unknown ID must match in both result and error text, or the answer would
// reveal which IDs exist.
TEST_F(ServerTakeoverTest, LoadRefusalsShareOneAnswerAndOwnAccountIsReported) {
    std::string oldId = OldDevice();
    std::string newId = RegisterPlayer();
    Answer wrongPassword = LoadWith(newId, "oldphone", "wrong11");
    Answer unknownId = LoadWith(newId, "nosuchid", "secret1");
    EXPECT_EQ(wrongPassword.json["result"], 1);
    EXPECT_EQ(unknownId.json["result"], 1);
    EXPECT_EQ(wrongPassword.json["error"], unknownId.json["error"]);
    EXPECT_EQ(LoadWith(oldId, "oldphone", "secret1").json["result"], 3);
    // The failed loads must not leave a restore pending for the new player.
    EXPECT_EQ(SaveBackup(newId, "", "").json["restore"], 0);
}

// With L for FirstLockSeconds, the free attempts start a lock of L. It still holds at L - 1 and is
// over at L + 1, so tries made during the lock don't extend it. The next failure locks for 2L:
// another L + 1 seconds is too early, and L more makes 2L + 1, when the right password works.
TEST_F(ServerTakeoverTest, RepeatedFailuresLockTheAccountForAWhile) {
    OldDevice();
    std::string newId = RegisterPlayer();
    for (int i = 0; i < TakeoverBackoff::FreeAttempts; ++i) {
        EXPECT_EQ(LoadWith(newId, "oldphone", "guess" + std::to_string(i)).json["result"], 1);
    }
    // Locked: even the right password is turned away; an unknown ID still gets the generic answer.
    EXPECT_EQ(LoadWith(newId, "oldphone", "secret1").json["result"], 2);
    // The same player gets 1 here while locked out of "oldphone", so the lock belongs to the ID
    // being guessed and not to the player guessing.
    EXPECT_EQ(LoadWith(newId, "nosuchid", "secret1").json["result"], 1);
    Advance(TakeoverBackoff::FirstLockSeconds - 1);
    EXPECT_EQ(LoadWith(newId, "oldphone", "secret1").json["result"], 2);
    Advance(2);
    // One more failure after the lock doubles the wait.
    EXPECT_EQ(LoadWith(newId, "oldphone", "guessX").json["result"], 1);
    Advance(TakeoverBackoff::FirstLockSeconds + 1);
    EXPECT_EQ(LoadWith(newId, "oldphone", "secret1").json["result"], 2);
    Advance(TakeoverBackoff::FirstLockSeconds);
    EXPECT_EQ(LoadWith(newId, "oldphone", "secret1").json["result"], 0);
}

// Thirty guesses sent at once, half of them through a second server on the same database: only the free
// attempts reach the password check, whether the ID exists or not.
TEST_F(ServerTakeoverTest, ParallelGuessesGetNoMoreChecksThanTheFreeAttempts) {
    OldDevice();
    EmbeddedServer other(Options());
    ASSERT_TRUE(other.Start());
    std::string newId = RegisterPlayer();
    // Each ID must have its own count, since the second round again gets the full number of free
    // attempts from the same player.
    for (const std::string linkId : {"oldphone", "nosuchid"}) {
        constexpr int Guesses = 30;
        // A request that fails keeps -1, which matches neither count below, so a lost reply can't
        // pass for a refusal.
        std::vector<int> results(Guesses, -1);
        std::vector<std::thread> guessers;
        for (int i = 0; i < Guesses; ++i) {
            // i is captured by value because the loop moves on. Each thread writes only its own
            // element, and the threads are joined before results and linkId go out of scope.
            guessers.emplace_back([&, i] {
                // Even guesses go to the fixture's server and odd ones to the other, 15 each.
                httplib::Client client("127.0.0.1", i % 2 ? other.Port() : server_->Port());
                // Thirty requests compete here; one that took longer than this would leave its -1
                // and upset the counts.
                client.set_read_timeout(20, 0);
                auto reply = client.Post("/Takeover/Load",
                                         Encode({{"generate_id", newId},
                                                 {"link_id", linkId},
                                                 {"password", "guess" + std::to_string(i)}}),
                                         "application/x-www-form-urlencoded");
                if (reply) results[i] = nlohmann::json::parse(reply->body).value("result", -1);
            });
        }
        for (auto& guesser : guessers) guesser.join();
        // The clock stands still during the guesses, so no lock can run out and allow extra
        // checks. The remaining guesses have to be turned away with 2, even for an ID that doesn't
        // exist.
        EXPECT_EQ(std::count(results.begin(), results.end(), 1), TakeoverBackoff::FreeAttempts) << linkId;
        EXPECT_EQ(std::count(results.begin(), results.end(), 2), Guesses - TakeoverBackoff::FreeAttempts)
            << linkId;
    }
}

// One player, and one address however many players it registers, can check only so many IDs before
// being told to wait; time gives the checks back.
TEST_F(ServerTakeoverTest, IdChecksAreLimitedPerPlayerAndPerAddress) {
    // Returns the HTTP status alone, since a check over the limit is refused with 429. The index
    // makes a different ID for each call.
    auto check = [&](const std::string& id, int i) {
        return Takeover("CheckLinkId", id, {{"link_id", "probe" + std::to_string(i)}}).status;
    };
    std::string first = RegisterPlayer();
    for (int i = 0; i < TakeoverService::CheckBurst; ++i) EXPECT_EQ(check(first, i), 200) << i;
    EXPECT_EQ(check(first, 99), 429);
    // One minute must give back at least one check.
    Advance(60);
    EXPECT_EQ(check(first, 100), 200);

    int allowed = 0;
    int refused = 0;
    // Each player stays within its own burst, so a refusal can only come from the limit on the
    // shared address. The loop ends after the first player that meets one.
    for (int player = 0; player < 12 && refused == 0; ++player) {
        std::string id = RegisterPlayer();
        // The conditional picks one of the two counters itself, and the increment then applies to
        // that variable.
        for (int i = 0; i < TakeoverService::CheckBurst; ++i) (check(id, i) == 200 ? allowed : refused)++;
    }
    EXPECT_GT(refused, 0) << "players from one address share a limit";
    EXPECT_LT(allowed, 12 * TakeoverService::CheckBurst);
    // A newly registered player has used none of its own checks and is refused all the same. The
    // refusal must also carry a readable error text.
    Answer refusal = Takeover("CheckLinkId", RegisterPlayer(), {{"link_id", "probe"}});
    EXPECT_EQ(refusal.status, 429);
    EXPECT_FALSE(refusal.json.value("error", "").empty());
    Advance(3600);
    EXPECT_EQ(check(first, 200), 200);
}

// Behind a load balancer every player arrives from the balancer's address. Its X-Forwarded-For names
// the player, but only when the operator has named the balancer: from anyone else the header changes
// nothing, so it cannot be used to dodge the per-address limit.
TEST_F(ServerTakeoverTest, TheAddressLimitCountsPlayersBehindANamedProxyApart) {
    // Restarts the server with the given proxies and counts how many checks are refused for eight
    // players who each use exactly one full burst. With players counted apart nothing is refused;
    // with all of them under one address the shared limit is met.
    auto checksRefused = [&](const std::vector<std::string>& trusted) {
        server_.reset();
        ServerOptions options = Options();
        options.trustedProxies = trusted;
        server_ = std::make_unique<EmbeddedServer>(options);
        EXPECT_TRUE(server_->Start());
        // Use of the limits is stored in the database and survives the restart, so an hour passes
        // first to keep one run from using up the next one's checks.
        Advance(3600);
        int refused = 0;
        for (int player = 0; player < 8; ++player) {
            std::string id = RegisterPlayer();
            httplib::Client client("127.0.0.1", server_->Port());
            // One connection a player: many short ones from one address could meet the per-address cap
            // while the server is still noticing the closed ones.
            client.set_keep_alive(true);
            // Small requests on a kept connection could otherwise be held back while the sender
            // waits for an acknowledgement.
            client.set_tcp_nodelay(true);
            // The player's address is the last entry, the one a proxy appends, and the entry
            // before it is the same for all. Counting by the first entry would put the eight
            // players under one address and bring refusals.
            httplib::Headers forwarded{
                {"X-Forwarded-For", "198.51.100.7, 203.0.113." + std::to_string(player)}};
            for (int i = 0; i < TakeoverService::CheckBurst; ++i) {
                auto reply =
                    client.Post("/Takeover/CheckLinkId", forwarded,
                                Encode({{"generate_id", id}, {"link_id", "probe" + std::to_string(i)}}),
                                "application/x-www-form-urlencoded");
                EXPECT_TRUE(reply);
                if (reply && reply->status == 429) ++refused;
            }
        }
        return refused;
    };
    EXPECT_EQ(checksRefused({"127.0.0.1"}), 0) << "eight players behind the proxy, each within its own limit";
    EXPECT_GT(checksRefused({"127.0.0.9"}), 0) << "the header of a peer nobody named is ignored";
    EXPECT_GT(checksRefused({}), 0);
}

// The limits live in the database: a player alternating between two servers on it gets no more checks
// than through one, and neither does a restarted server hand out a fresh burst.
TEST_F(ServerTakeoverTest, IdCheckLimitsAreSharedByServersOnOneDatabase) {
    EmbeddedServer other(Options());
    ASSERT_TRUE(other.Start());
    std::string id = RegisterPlayer();
    int allowed = 0;
    // Sends twice the burst, half to each server. If each server counted for itself, every one of
    // these checks would be allowed.
    for (int i = 0; i < 2 * TakeoverService::CheckBurst; ++i) {
        httplib::Client client("127.0.0.1", i % 2 ? other.Port() : server_->Port());
        auto reply = client.Post("/Takeover/CheckLinkId",
                                 Encode({{"generate_id", id}, {"link_id", "probe" + std::to_string(i)}}),
                                 "application/x-www-form-urlencoded");
        if (reply && reply->status == 200) ++allowed;
    }
    EXPECT_EQ(allowed, TakeoverService::CheckBurst);
    // The clock has not moved since the burst was used up, so a server started now must refuse the
    // very next check.
    server_ = std::make_unique<EmbeddedServer>(Options());
    ASSERT_TRUE(server_->Start());
    EXPECT_EQ(Takeover("CheckLinkId", id, {{"link_id", "again"}}).status, 429);
}

// The cases run in order on one account and build on each other. The three refused ID changes must
// leave "oldphone" in place for the fourth, and the password cases use "newphone", which exists
// only after that one succeeds.
TEST_F(ServerTakeoverTest, ChangeIdAndPassword) {
    std::string oldId = OldDevice();
    std::string otherId = RegisterPlayer();
    ASSERT_TRUE(Takeover("Register", otherId, {{"link_id", "takenid"}, {"password", "other11"}}).Ok());

    struct Case {
        const char* action;
        Fields fields;
        int result;
    };
    // Result 1 covers both a wrong password and an ID that is not the player's, and 4 means that
    // the new ID is taken. Refusals still count as Ok answers, with status 200 and an empty error.
    const std::vector<Case> cases = {
        {"ChangeLinkId", {{"link_id", "oldphone"}, {"new_link_id", "newphone"}, {"password", "wrong11"}}, 1},
        {"ChangeLinkId", {{"link_id", "notmine"}, {"new_link_id", "newphone"}, {"password", "secret1"}}, 1},
        {"ChangeLinkId", {{"link_id", "oldphone"}, {"new_link_id", "takenid"}, {"password", "secret1"}}, 4},
        {"ChangeLinkId", {{"link_id", "oldphone"}, {"new_link_id", "newphone"}, {"password", "secret1"}}, 0},
        {"ChangePassword",
         {{"link_id", "newphone"}, {"password", "wrong11"}, {"new_password", "fresh22"}},
         1},
        {"ChangePassword",
         {{"link_id", "newphone"}, {"password", "secret1"}, {"new_password", "fresh22"}},
         0},
    };
    for (const auto& c : cases) {
        Answer answer = Takeover(c.action, oldId, c.fields);
        ASSERT_TRUE(answer.Ok()) << answer.body;
        EXPECT_EQ(answer.json["result"], c.result) << c.action << " " << answer.body;
    }
    EXPECT_EQ(Takeover("GetLinkJson", oldId).json["takeover"]["link_id"], "newphone");
    std::string newId = RegisterPlayer();
    // A third device confirms what now works: the old ID is gone, the old password no longer opens
    // the new ID, and only the new pair links.
    EXPECT_EQ(LoadWith(newId, "oldphone", "secret1").json["result"], 1);
    EXPECT_EQ(LoadWith(newId, "newphone", "secret1").json["result"], 1);
    EXPECT_EQ(LoadWith(newId, "newphone", "fresh22").json["result"], 0);
}

class ServerTakeoverLogTest : public ServerTakeoverTest {
  protected:
    void SetUp() override {
        // Has to be set before the base SetUp, which starts the server with the options in force
        // at that moment.
        logRequests_ = true;
        ServerTakeoverTest::SetUp();
    }
};

TEST_F(ServerTakeoverLogTest, LogLinesCarryNoBodiesOrSecrets) {
    // Capturing starts before the first request, so the registration's log lines are examined too.
    eng::LogCapture capture;
    std::string id = RegisterPlayer();
    Takeover("Register", id, {{"link_id", "loggedid"}, {"password", "topsecret"}});
    Takeover("ChangePassword", id,
             {{"link_id", "loggedid"}, {"password", "topsecret"}, {"new_password", "newsecret"}});
    LoadWith(RegisterPlayer(), "loggedid", "wrongsecret");
    // Shows that requests really were logged; with an empty log the loop below would pass without
    // checking anything.
    EXPECT_TRUE(capture.Contains("POST /Takeover/Register 200"));
    for (const auto& entry : capture.Entries()) {
        // The takeover ID is searched for along with the passwords, because it is half of what a
        // load needs. The player's generate id, sent with the requests, must not appear either.
        for (const char* secret : {"topsecret", "newsecret", "wrongsecret", "loggedid"}) {
            EXPECT_EQ(entry.message.find(secret), std::string::npos) << entry.message;
        }
        EXPECT_EQ(entry.message.find(id), std::string::npos) << entry.message;
    }
}

}  // namespace
}  // namespace bwserver::test
