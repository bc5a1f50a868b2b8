/*
 * Follows the install referrer from the device's answer through parsing and storage to the
 * server's table, then checks the desktop source and the query parser by themselves. Initialize
 * creates a receiver object and passes its name to the source; the source answers by that name,
 * and the receiver's callback parses the message, stores the parts and registers them with the
 * server. The fake source splits this path in two, so a test can look at the state before and
 * after the answer. A flag in the preferences keeps later logins from asking again.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Object.h"
#include "engine/data/MemoryPrefs.h"
#include "engine/data/Prefs.h"
#include "engine/data/ScopedEnv.h"
#include "engine/platform/DesktopInstallReferrerSource.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/InstallReferrerSource.h"
#include "engine/platform/PlatformServices.h"
#include "online/InstallReferrer.h"
#include "online/InstallReferrerReceiver.h"
#include "online/Url.h"
#include "online/UrlQuery.h"
#include "online/User.h"
#include "server/EmbeddedServer.h"
#include "support/TestServices.h"

namespace {

using namespace std::chrono_literals;
using Orrin::InstallReferrer;
using Pairs = Orrin::UrlQuery::Pairs;

// A device side that remembers who asked and answers when the test says so.
class FakeReferrerSource : public eng::InstallReferrerSource {
  public:
    // Names are kept rather than pointers, since a receiver removes itself after its answer and a
    // pointer would then dangle. An empty list also serves as proof that nobody asked.
    std::vector<std::string> askedBy;
    bool network = true;
    // Makes the next request throw before it is recorded, like a device side that cannot be
    // reached at all.
    bool fails = false;

    void GetReferrer(const std::string& objectName, const std::string& methodName) override {
        if (fails) throw std::runtime_error("plug-in missing");
        EXPECT_EQ(methodName, "OnReceive");
        askedBy.push_back(objectName);
    }
    bool HasNetwork() const override { return network; }
    // Hands the message to the receiver that asked last; false when it is gone.
    bool Answer(const std::string& message) {
        // Looks the receiver up by name at the moment of the answer, so one that has gone in the
        // meantime gives false instead of a call on a dead object.
        eng::Object* object = askedBy.empty() ? nullptr : eng::Object::FindObject(askedBy.back());
        auto* receiver = object ? object->GetComponent<Orrin::InstallReferrerReceiver>() : nullptr;
        if (!receiver) return false;
        receiver->OnReceive(message);
        return true;
    }
};

// The referrer registration against the real backend on 127.0.0.1 with a registered player.
class InstallReferrerTest : public ::testing::Test {
  protected:
    TestServices services;

    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("bw_referrer_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        eng::Prefs::SetCurrent(std::make_shared<eng::MemoryPrefs>());
        source = std::make_shared<FakeReferrerSource>();
        // The source has to be in the service set before Install puts that set into use, and both
        // come before any call to Initialize.
        services.set.installReferrer = source;
        services.Install();
        bwserver::ServerOptions options;
        options.databasePath = (folder / "server.db").string();
        options.logRequests = false;
        server = std::make_unique<bwserver::EmbeddedServer>(options);
        ASSERT_TRUE(server->Start());
        Orrin::Url::SetInstance(Orrin::Url{});
        Orrin::Url::SetFallbackBase(server->BaseUrl());
        bool registered = false;
        Orrin::User().Register([&](const Orrin::UserJson&) { registered = true; }, nullptr);
        // Initialize is given the id that this registration stores, so the tests must not start
        // before it has arrived.
        RunUntil([&] { return registered; });
        ASSERT_TRUE(registered);
        generateId = Orrin::User::GenerateId().value_or("");
    }
    void TearDown() override {
        eng::Services().http->CloseIdleConnections();
        server.reset();
        Orrin::Url::SetFallbackBase("");
        Orrin::Url::Unload();
        eng::Prefs::SetCurrent(std::make_shared<eng::MemoryPrefs>());
        std::filesystem::remove_all(folder);
    }

    void RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            engine.Step(1.f / 30);
            std::this_thread::sleep_for(1ms);
        }
    }
    // Steps until the registration's log line or its failure appears.
    void WaitForRegistration(eng::LogCapture& log) {
        // Ends on either log line, success or communication failure, so a failed registration does
        // not use up the whole limit. The registration offers the test no callback, which leaves
        // the log as its signal.
        RunUntil([&] { return log.Contains("リファラ登録成功") || log.Contains("通信失敗"); });
    }
    std::vector<std::vector<std::string>> StoredReferrers() {
        std::vector<std::vector<std::string>> rows;
        sqlite3* db = nullptr;
        sqlite3_open_v2((folder / "server.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT referrer, click, begin_time FROM referrers ORDER BY id", -1,
                           &statement, nullptr);
        // A failed prepare leaves the statement null, and the result is then empty.
        while (statement && sqlite3_step(statement) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int i = 0; i < 3; ++i)
                row.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, i)));
            rows.push_back(row);
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return rows;
    }

    eng::Engine engine;
    std::filesystem::path folder;
    std::unique_ptr<bwserver::EmbeddedServer> server;
    std::shared_ptr<FakeReferrerSource> source;
    std::string generateId;
};

TEST_F(InstallReferrerTest, AnswersAreStoredParsedAndRegisteredOnce) {
    struct Case {
        const char* name;
        // The message is the referrer, the click value and the begin value joined by commas.
        std::string message;
        std::string referrer;
        // Empty when the referrer has no named parameter, which is distinct from an empty list of
        // pairs.
        std::optional<Pairs> query;
    };
    // The last two commas separate the numbers, so "a=1,2&b=3,7,8" gives the referrer "a=1,2&b=3"
    // with 7 and 8. In the escaped case the referrer is stored as received while the query is
    // unescaped twice: %2520 becomes %20 and then a space, which gives "spring sale".
    const Case cases[] = {
        {"two named parameters", "utm_source=shop&utm_medium=banner,0,1700000000",
         "utm_source=shop&utm_medium=banner", Pairs{{"utm_source", "shop"}, {"utm_medium", "banner"}}},
        {"escaped as a whole", "utm_source%3Dshop%26utm_campaign%3Dspring%2520sale,5,6",
         "utm_source%3Dshop%26utm_campaign%3Dspring%2520sale",
         Pairs{{"utm_source", "shop"}, {"utm_campaign", "spring sale"}}},
        {"no named parameter", "organic,0,0", "organic", std::nullopt},
        {"comma inside the referrer", "a=1,2&b=3,7,8", "a=1,2&b=3", Pairs{{"a", "1,2"}, {"b", "3"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the flag lets the same player go through the registration again for the next
        // case.
        eng::Prefs::Current().DeleteKey(InstallReferrer::IsRegisteredKey);
        source->askedBy.clear();
        eng::LogCapture log;
        InstallReferrer::Initialize(generateId);
        EXPECT_TRUE(InstallReferrer::IsRegistered()) << "set before the answer, whatever comes of it";
        ASSERT_EQ(source->askedBy.size(), 1u);
        // Only the prefix and the length of the name are checked, so the test does not depend on
        // the 36 characters that follow.
        EXPECT_EQ(source->askedBy[0].rfind("InstallReferrerReceiver_", 0), 0u);
        EXPECT_EQ(source->askedBy[0].size(), std::string("InstallReferrerReceiver_").size() + 36);
        ASSERT_TRUE(source->Answer(c.message));
        EXPECT_EQ(InstallReferrer::Referrer(), c.referrer);
        EXPECT_EQ(InstallReferrer::Query(), c.query);
        WaitForRegistration(log);
        EXPECT_TRUE(log.Contains("リファラ登録成功"));
        // The receiver's removal takes effect during an engine step, so one more is run before
        // looking for it.
        engine.Step(1.f / 30);
        EXPECT_EQ(eng::Object::FindObject(source->askedBy[0]), nullptr) << "the receiver removes itself";
    }
    // Each answer overwrites the one before, so the numbers are those of the last case.
    EXPECT_EQ(InstallReferrer::Click(), 7);
    EXPECT_EQ(InstallReferrer::Begin(), 8);
    const auto stored = StoredReferrers();
    // One row for each of the four cases: every answer was registered, and none of them twice.
    ASSERT_EQ(stored.size(), 4u);
    EXPECT_EQ(stored[0], (std::vector<std::string>{"utm_source=shop&utm_medium=banner", "0", "1700000000"}));
    EXPECT_EQ(stored[3], (std::vector<std::string>{"a=1,2&b=3", "7", "8"}));

    // A later login of the same installation asks nothing and sends nothing.
    source->askedBy.clear();
    InstallReferrer::Initialize(generateId);
    EXPECT_TRUE(source->askedBy.empty());
    EXPECT_EQ(StoredReferrers().size(), 4u);
}

TEST_F(InstallReferrerTest, WithoutNetworkNothingStartsAndTheNextLoginTries) {
    source->network = false;
    InstallReferrer::Initialize(generateId);
    // The flag must stay unset when there is no network, otherwise the second Initialize below
    // would return without asking.
    EXPECT_FALSE(InstallReferrer::IsRegistered());
    EXPECT_TRUE(source->askedBy.empty());

    source->network = true;
    eng::LogCapture log;
    InstallReferrer::Initialize(generateId);
    ASSERT_TRUE(source->Answer("utm_source=x,1,2"));
    WaitForRegistration(log);
    EXPECT_EQ(StoredReferrers().size(), 1u);
}

TEST_F(InstallReferrerTest, BrokenAnswersAndFailuresAreLoggedAndNeverRetried) {
    // Each message breaks a different rule: no comma at all, one number missing, a number with a
    // trailing letter, and an empty last part.
    for (const std::string message : {"only-one-part", "ref,1", "ref,12x,3", "ref,1,"}) {
        SCOPED_TRACE(message);
        eng::Prefs::Current().DeleteKey(InstallReferrer::IsRegisteredKey);
        eng::LogCapture log;
        InstallReferrer::Initialize(generateId);
        ASSERT_TRUE(source->Answer(message));
        EXPECT_FALSE(log.Entries().empty());
        // The flag is set when the request goes out, so a broken answer uses up the one attempt
        // just as a good one does.
        EXPECT_TRUE(InstallReferrer::IsRegistered());
        EXPECT_TRUE(InstallReferrer::Referrer().empty()) << "nothing of a broken answer is stored";
    }
    // Gives a request that was wrongly started a few frames to go out before the table is checked.
    for (int frame = 0; frame < 10; ++frame) engine.Step(1.f / 30);
    EXPECT_TRUE(StoredReferrers().empty());

    // A device side that cannot be asked: logged, the receiver goes, the flag stays set.
    eng::Prefs::Current().DeleteKey(InstallReferrer::IsRegisteredKey);
    source->fails = true;
    eng::LogCapture log;
    InstallReferrer::Initialize(generateId);
    // The exception must not escape from Initialize, as that would carry it into the login; it is
    // caught and logged with its text.
    EXPECT_TRUE(log.Contains("Orrin.InstallReferrer.GetReferrer : plug-in missing"));
    EXPECT_TRUE(InstallReferrer::IsRegistered());
    // The source works again from here on, so an empty askedBy shows that the flag alone held the
    // second attempt back.
    source->fails = false;
    source->askedBy.clear();
    InstallReferrer::Initialize(generateId);
    EXPECT_TRUE(source->askedBy.empty());
}

TEST_F(InstallReferrerTest, RegisteringWithoutAPlayerSendsNothing) {
    // Calls the registration step directly with an empty player id, bypassing Initialize and the
    // receiver.
    InstallReferrer::Register("", "utm_source=x", 0, 0);
    for (int frame = 0; frame < 10; ++frame) engine.Step(1.f / 30);
    EXPECT_EQ(eng::Services().http->RunningCount(), 0u);
    EXPECT_TRUE(StoredReferrers().empty());
}

// The desktop's source hands the environment's referrer to the receiver object it was given by name.
TEST(DesktopInstallReferrerSource, AnswersTheNamedReceiverOrThrows) {
    eng::Engine engine;
    eng::DesktopInstallReferrerSource source;
    std::string received;
    // The callback is a plain local one, so this test needs neither a server nor a registered
    // player.
    Orrin::InstallReferrerReceiver::Create("Referrer Receiver", [&](const std::string& m) { received = m; });
    {
        // The variable is unset for this block alone, so a value in the tester's own environment
        // cannot change the result.
        ScopedEnv unset(eng::DesktopInstallReferrerSource::EnvironmentVariable, nullptr);
        EXPECT_THROW(source.GetReferrer("Referrer Receiver", "OnReceive"), std::runtime_error);
    }
    ScopedEnv referrer(eng::DesktopInstallReferrerSource::EnvironmentVariable, "utm_source=desk");
    // An unknown object and an unknown method must both throw rather than lose the answer
    // silently; the empty string below shows that neither attempt reached the receiver.
    EXPECT_THROW(source.GetReferrer("Nobody", "OnReceive"), std::runtime_error);
    EXPECT_THROW(source.GetReferrer("Referrer Receiver", "OnOther"), std::runtime_error);
    EXPECT_EQ(received, "");
    source.GetReferrer("Referrer Receiver", "OnReceive");
    // The environment supplies the referrer alone, and the source adds two zeros to give the
    // three-part form that the receiver's message has elsewhere.
    EXPECT_EQ(received, "utm_source=desk,0,0");
    engine.Step(1.f / 30);
    EXPECT_EQ(eng::Object::FindObject("Referrer Receiver"), nullptr) << "the receiver goes once answered";
}

TEST(UrlQueryTest, ParsesAndWritesBack) {
    using Orrin::UrlQuery;
    // The leading ? and the empty part between the two ampersands are dropped, + becomes a space
    // and %21 an exclamation mark. A part without = becomes a pair with an empty name and the text
    // as its value.
    EXPECT_EQ(UrlQuery::Parse("?a=1&&b=x+y%21&c"), (Pairs{{"a", "1"}, {"b", "x y!"}, {"", "c"}}));
    // Escapes that are not two hex digits stay as they are, so neither %zz nor the cut-off %4 at
    // the end spoils the rest of the query.
    EXPECT_EQ(UrlQuery::Parse("k=%E3%81%82&bad=%zz%4"), (Pairs{{"k", "あ"}, {"bad", "%zz%4"}}));
    // A pair without a name is left out when writing, while one with an empty value is kept as
    // "e=". Parsing and writing therefore do not restore unnamed parts.
    EXPECT_EQ(UrlQuery::Write({{"a b", "c&d"}, {"", "unnamed"}, {"e", ""}}), "a+b=c%26d&e=");
    // The second value contains both separators, so it comes back whole only if writing escapes
    // them.
    const Pairs round = {{"utm_source", "spring sale"}, {"x", "あ=&"}};
    EXPECT_EQ(UrlQuery::Parse(UrlQuery::Write(round)), round);
}

}  // namespace
