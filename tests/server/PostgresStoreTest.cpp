/*
 * Runs a server over PostgreSQL through what a deployment can meet: a newer schema, an exhausted
 * pool, dropped connections, several instances on one database, and a move from SQLite. The
 * fixture's server_ is already running when a test body starts. Tests that need a second instance
 * start another EmbeddedServer from the same Options(), so both share the database and the test
 * clock. Results are checked twice over, in the HTTP replies and by direct SQL on the test's
 * database. The copy test compares what the routes answer before and after the rows move.
 */
#include <httplib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "ServerFixture.h"
#include "server/AdminCommand.h"
#include "server/Store.h"
#include "server/StoreUri.h"

namespace bwserver::test {
namespace {

// Needs a run in which TestStore::UsesPostgres() holds: otherwise the fixture falls back to
// SQLite, which has no pg_terminate_backend and no connections to cut.
class PostgresStoreTest : public ServerFixture {
  protected:
    // Calls AdminCommand::Run directly, because the fixture's Admin() puts --store in front of the
    // arguments while copy names its stores with --from and --to. The target is the database of
    // the running test. Both streams end up in one string, so a caller can search it without
    // knowing which stream a message went to.
    int AdminCopy(const std::string& from, std::string* output) {
        std::ostringstream out, err;
        int code = AdminCommand::Run({"copy", "--from", from, "--to", StoreText()}, out, err);
        *output = out.str() + err.str();
        return code;
    }
};

TEST_F(PostgresStoreTest, ADatabaseFromANewerServerIsRefusedWithAClearMessage) {
    // The fixture's server has already started on this database, so the table is there to be
    // changed. The 99 must come back in the error text below.
    Execute("UPDATE schema_version SET version = 99");
    try {
        StoreUri::Parse(StoreText()).Open(1);
        FAIL() << "a newer schema was opened";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("newer server (schema version 99)"), std::string::npos)
            << error.what();
    }
}

TEST_F(PostgresStoreTest, AnExhaustedPoolAnswers503WithRetryAfterAndRecovers) {
    ServerOptions options = Options();
    // With a single connection, one open transaction empties the pool; the short wait makes the
    // next request give up after 50 ms instead of hanging until the holder lets go.
    options.storeConnections = 1;
    options.storeWaitMilliseconds = 50;
    EmbeddedServer small(options);
    ASSERT_TRUE(small.Start());
    // The two promises fix the order of events: holding reports that the transaction has the
    // connection, and release keeps it open until the refused reply has come in.
    std::promise<void> holding, release;
    std::thread holder([&] {
        small.GetStore().Transact([&](StoreSession&) {
            holding.set_value();
            release.get_future().wait();
        });
    });
    // Without this wait the request could reach the pool before the holder does and be answered
    // normally.
    holding.get_future().wait();
    httplib::Client client("127.0.0.1", small.Port());
    auto busy = client.Post("/User/Register", "language=Japanese&appVer=1.0.0&model=Test",
                            "application/x-www-form-urlencoded");
    // The holder is released and joined before the first ASSERT, since a failed ASSERT returns
    // from the test and destroying a thread that is still joinable ends the whole process.
    release.set_value();
    holder.join();
    ASSERT_TRUE(busy);
    EXPECT_EQ(busy->status, 503);
    EXPECT_EQ(busy->get_header_value("Retry-After"), "1");
    // The pool has one connection, so this request can succeed only if the holder's connection
    // came back to it.
    auto after = client.Post("/User/Register", "language=Japanese&appVer=1.0.0&model=Test",
                             "application/x-www-form-urlencoded");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->status, 200) << after->body;
}

// The database dropping the pooled connections (a restart, a failover) costs no request an error.
TEST_F(PostgresStoreTest, PooledConnectionsCutByTheDatabaseAreReplacedUnnoticed) {
    std::string player = RegisterPlayer();
    // Leaves an older backup behind, so the restore at the end can tell which of the two saves it
    // reads.
    ASSERT_TRUE(SaveBackup(player, "before", "1").Ok());
    // The filter on datname spares the databases of other tests on the same cluster, and
    // pg_backend_pid() spares the connection that runs this very statement.
    Execute(
        "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = current_database() "
        "AND pid <> pg_backend_pid()");
    Answer after = SaveBackup(player, "after", "2");
    EXPECT_TRUE(after.Ok()) << after.status << " " << after.body;
    // A good status alone would not show that the second save was stored; its name coming back
    // does.
    EXPECT_EQ(Post("/Save/Restore", {{"generate_id", player}}).json["name"], "after");
}

// Claims of one present with different claim ids, sent at once through two instances on one database:
// exactly one takes the item.
TEST_F(PostgresStoreTest, RacedClaimsOverTwoInstancesGiveOneItem) {
    EmbeddedServer other(Options());
    ASSERT_TRUE(other.Start());
    std::string publicId;
    std::string player = RegisterPlayer(&publicId);
    std::string output;
    ASSERT_EQ(
        Admin({"present", "grant", "--to", publicId, "--item", "1", "--count", "50", "--description", "x"},
              &output),
        0)
        << output;
    Advance(1);
    // The list gives the id as a number, while the claim sends it as form text.
    const std::string presentId = std::to_string(
        Post("/Present/LoadPresentList", {{"generateId", player}}).json["presentList"][0]["id"].get<int>());
    constexpr int Claims = 16;
    // Stays -1 for a claimer that got no 200 reply, so a failed request is not mistaken for a
    // claim that received nothing, which is 0.
    std::vector<int> taken(Claims, -1);
    std::vector<std::thread> claimers;
    for (int i = 0; i < Claims; ++i) {
        // i is captured by value because the loop changes it while the threads run. Each thread
        // writes only its own element of taken, so no lock is needed.
        claimers.emplace_back([&, i] {
            // Odd claimers go to the second instance and even ones to the first, eight each, so a
            // lock held inside one process would not be enough to pass.
            httplib::Client client("127.0.0.1", i % 2 ? other.Port() : server_->Port());
            client.set_read_timeout(20, 0);
            auto reply = client.Post("/Present/GetPresent",
                                     Encode({{"generateId", player},
                                             {"presentId", presentId},
                                             {"claimId", "claim-" + std::to_string(i)}}),
                                     "application/x-www-form-urlencoded");
            if (reply && reply->status == 200) {
                taken[i] = static_cast<int>(nlohmann::json::parse(reply->body)["received"].size());
            }
        });
    }
    for (auto& claimer : claimers) claimer.join();
    // One claim with 1 item and fifteen with 0 add up to all 16, which leaves no room for a -1.
    EXPECT_EQ(std::count(taken.begin(), taken.end(), 1), 1);
    EXPECT_EQ(std::count(taken.begin(), taken.end(), 0), Claims - 1);
    // Losing claims are recorded too: sixteen claim ids leave sixteen claim rows but a single
    // receipt.
    EXPECT_EQ(CountRows("present_receipts"), 1);
    EXPECT_EQ(CountRows("present_claims"), Claims);
}

// The dashboard behind a load balancer: a session made on one instance is good on the other, a sign-out
// on either ends it everywhere, and wrong passwords spread over both instances meet one back-off.
TEST_F(PostgresStoreTest, DashboardSessionsAndTheirBackOffAreSharedByInstances) {
    // The sign-ins below send the password without the newline that ends this file, so they pass
    // only if the command leaves it out.
    const std::string file = (directory_ / "operator.txt").string();
    std::ofstream(file) << "correct horse battery\n";
    ASSERT_EQ(Admin({"operator-password", "--password-file", file}), 0);
    EmbeddedServer other(Options());
    ASSERT_TRUE(other.Start());
    httplib::Client first("127.0.0.1", server_->Port());
    httplib::Client second("127.0.0.1", other.Port());
    // A sign-in counts as successful only on a 303. The result is the cookie up to its first
    // semicolon, so "a=b; Path=/" becomes "a=b", ready to send back as a Cookie header; an empty
    // string means refused.
    auto signIn = [](httplib::Client& client, const std::string& password) {
        auto reply = client.Post("/admin/login", Encode({{"password", password}}),
                                 "application/x-www-form-urlencoded");
        if (!reply || reply->status != 303) return std::string();
        std::string cookie = reply->get_header_value("Set-Cookie");
        return cookie.substr(0, cookie.find(';'));
    };
    // Judges by the page itself: the sign-in form has a password field, so a page without one
    // means the session was accepted.
    auto signedIn = [](httplib::Client& client, const std::string& cookie) {
        auto page = client.Get("/admin", {{"Cookie", cookie}});
        return page && page->body.find("name=\"password\"") == std::string::npos;
    };

    std::string cookie = signIn(first, "correct horse battery");
    ASSERT_FALSE(cookie.empty());
    EXPECT_TRUE(signedIn(second, cookie)) << "the other instance knows the session";
    EXPECT_EQ(Column("SELECT token_digest FROM operator_sessions").size(), 1u);
    // Searches the stored digests for the cookie's value, the part after the equals sign, and
    // expects no match.
    EXPECT_EQ(Column("SELECT token_digest FROM operator_sessions WHERE token_digest LIKE '%" +
                     cookie.substr(cookie.find('=') + 1) + "%'")
                  .size(),
              0u)
        << "the token is kept only as its digest";
    auto out = second.Post("/admin/logout", {{"Cookie", cookie}}, "", "application/x-www-form-urlencoded");
    ASSERT_TRUE(out);
    EXPECT_FALSE(signedIn(first, cookie)) << "signed out everywhere";

    // Attempts 0, 2 and 4 go to the second instance, 1 and 3 to the first. Neither sees five
    // failures by itself, so the refusals below need a count kept in the shared database.
    for (int attempt = 0; attempt < 5; ++attempt) {
        EXPECT_TRUE(signIn(attempt % 2 ? first : second, "wrong password").empty());
    }
    EXPECT_TRUE(signIn(first, "correct horse battery").empty())
        << "five failures over two instances lock both";
    EXPECT_TRUE(signIn(second, "correct horse battery").empty());
    // Both instances read the fixture's clock, so this gets past the back-off without any real
    // waiting.
    Advance(31);
    EXPECT_FALSE(signIn(second, "correct horse battery").empty());
}

// A database written by the SQLite server of the first release: every table holds rows.
class PostgresCopyTest : public PostgresStoreTest {
  protected:
    // These three values belong to the file at BW_SQLITE_FIXTURE and have to change together with
    // it: the key its server used and the generateIds of its two players.
    static constexpr const char* Key = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
    static constexpr const char* JapanesePlayer = "84aa8877eae44acd429a9fc9c3bfbd07";
    static constexpr const char* KoreanPlayer = "a75530c183a5abc251a8514c734739b2";

    void SetUp() override {
        PostgresStoreTest::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check the
        // set-up would carry on here.
        if (IsSkipped()) return;
        sqlite_ = (directory_ / "old.db").string();
        // Works on a copy, so a server that opens the database leaves the shared fixture file as
        // it was.
        std::filesystem::copy_file(BW_SQLITE_FIXTURE, sqlite_);
    }

    // A server over the store with the fixture's key.
    std::unique_ptr<EmbeddedServer> ServerOn(const std::string& store) {
        ServerOptions options = Options();
        options.store = store;
        options.secretKey = Key;
        auto server = std::make_unique<EmbeddedServer>(options);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile
        // in a function that has a result.
        EXPECT_TRUE(server->Start());
        return server;
    }

    // Does what the fixture's Post() does, but for a server of the caller's choice. Without a
    // reply the Answer keeps its default values.
    Answer PostTo(EmbeddedServer& server, const std::string& path, const Fields& fields) {
        httplib::Client client("127.0.0.1", server.Port());
        auto reply = client.Post(path.c_str(), Encode(fields), "application/x-www-form-urlencoded");
        Answer answer;
        if (!reply) return answer;
        answer.status = reply->status;
        answer.body = reply->body;
        answer.json = nlohmann::json::parse(answer.body, nullptr, false);
        return answer;
    }

    // What a player and an operator see of the fixture's data through the routes.
    std::string Seen(EmbeddedServer& server) {
        // Joins the raw bodies, so comparing two such strings also catches a changed id, date or
        // order.
        std::string seen;
        for (const char* player : {JapanesePlayer, KoreanPlayer}) {
            Answer restore = PostTo(server, "/Save/Restore", {{"generate_id", player}});
            Answer history = PostTo(server, "/Present/LoadPresentHistoryList", {{"generateId", player}});
            seen += restore.body + history.body;
        }
        seen += PostTo(server, "/General/GetGeneralList", {}).body;
        return seen;
    }

    std::string sqlite_;
};

TEST_F(PostgresCopyTest, AnOldSqliteDatabaseOpensAndCopiesToPostgresWithEveryRow) {
    std::string before;
    {
        // The inner scope destroys this server before the copy starts, so the SQLite file is no
        // longer in use by then.
        auto old = ServerOn("sqlite:" + sqlite_);
        before = Seen(*old);
    }
    // Two servers that both answered nothing would also compare equal below; finding the names
    // first rules that out.
    EXPECT_NE(before.find("ひかり"), std::string::npos) << before;
    EXPECT_NE(before.find("하나"), std::string::npos) << before;

    std::string output;
    ASSERT_EQ(AdminCopy("sqlite:" + sqlite_, &output), 0) << output;
    for (const char* line :
         {"accounts: 2 rows", "users: 2 rows", "backups: 2 rows", "takeovers: 1 rows",
          "takeover_misses: 1 rows", "presents: 2 rows", "present_receipts: 1 rows", "present_claims: 1 rows",
          "stage_history: 1 rows", "diamond_history: 1 rows", "video_history: 1 rows",
          "error_reports: 1 rows", "referrers: 1 rows", "feedback: 1 rows", "advertising_ids: 1 rows",
          "operator_entries: 1 rows", "analytics_hits: 1 rows", "operator_settings: 1 rows"}) {
        EXPECT_NE(output.find(line), std::string::npos) << line << " in\n" << output;
    }
    // Column() returns only the first column, so name and data are joined into one.
    EXPECT_EQ(Column("SELECT name || '/' || data FROM backups ORDER BY account_id"),
              (std::vector<std::string>{"ひかり/board-data-1", "하나/board-data-2"}));

    auto copied = ServerOn(StoreText());
    EXPECT_EQ(Seen(*copied), before);
    // The password hash came across: the takeover ID still opens with its password.
    Answer takeover =
        PostTo(*copied, "/Takeover/Load",
               {{"generate_id", KoreanPlayer}, {"link_id", "fixturelink"}, {"password", "pass1234"}});
    // The default of -1 makes a reply without a result count as a failure.
    EXPECT_EQ(takeover.json.value("result", -1), 0) << takeover.body;
    // New rows get fresh ids after the copied ones.
    Answer fresh =
        PostTo(*copied, "/User/Register", {{"language", "Japanese"}, {"appVer", "1.0.0"}, {"model", "Test"}});
    ASSERT_TRUE(fresh.Ok()) << fresh.body;
    // The two copied users hold the lower ids, so the next one is 3. An id sequence left at its
    // start would run into the copied rows.
    EXPECT_EQ(fresh.json["user"]["id"], 3);

    // Copying again into a store that holds data is refused and changes nothing.
    EXPECT_NE(AdminCopy("sqlite:" + sqlite_, &output), 0);
    EXPECT_NE(output.find("already holds rows"), std::string::npos) << output;
    // Two copied users and the one registered above; the refused copy added none and removed none.
    EXPECT_EQ(CountRows("users"), 3);
}

}  // namespace
}  // namespace bwserver::test
