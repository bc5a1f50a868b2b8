/*
 * Sends real JsonController requests to a local HTTP server and checks how each one ends: its
 * status, which action ran, what was logged and which fields the server received. The fixture
 * registers its routes before the server starts; a test then creates a request, steps engine
 * frames until it completes and reads the results. Handlers run on the server's threads, so what
 * they record is shared through a mutex or an atomic. Teardown closes the client's idle
 * connections before the server is stopped.
 */
#include "online/JsonController.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/net/FaultServer.h"
#include "engine/platform/PlatformServices.h"

namespace {

using namespace std::chrono_literals;
using Orrin::Json::JsonConnectionStatus;
using Orrin::Json::JsonController;
using Orrin::Json::JsonParameter;
using Orrin::Json::JsonParameters;

struct PlayerDto {
    std::string generateId;
    // Pairs each member with its key in the reply. Self is deduced, so one list can serve both a
    // const object and one being filled.
    template <typename Self, typename Visit>
    static void JsonFields(Self& self, Visit& visit) {
        visit("generateId", self.generateId);
    }
};

struct PlayerJson : Orrin::Json::JsonBase {
    PlayerDto user;
    template <typename Self, typename Visit>
    static void JsonFields(Self& self, Visit& visit) {
        // The shared members, such as serverDateTime, belong to the base; without this call they
        // would not be visited for this type.
        JsonBase::JsonFields(self, visit);
        visit("user", self.user);
    }
};

// Adds no members; it exists to give a second reply type, and so a second instantiation of
// JsonController.
struct OtherJson : Orrin::Json::JsonBase {};

// What the server saw of the last request.
struct Seen {
    std::string method;
    // Holds key=value; pairs in the order of httplib's parameter multimap, which sorts by key, so
    // the posting order is not visible here.
    std::string fields;
};

class JsonControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Reply(
            "/ok",
            R"({"eof":true,"error":"","serverDateTime":"2024-05-01 10:00:00","user":{"generateId":"g-1"}})");
        Reply("/server-error", R"({"eof":true,"error":"no such user"})");
        Reply("/eof-missing", R"({"error":""})");
        Reply("/eof-false", R"({"eof":false,"error":""})");
        Reply("/plain", "Service Unavailable");
        // The two literals join into {"eof":true,} whose braces pass the shape test while the
        // trailing comma makes the parse fail.
        Reply("/broken", R"({"eof":true,)"
                         "}");
        Reply("/wrong-kind", R"({"eof":"yes","error":""})");
        Reply("/trailing-newline", "{\"eof\":true,\"error\":\"\"}\n");
        // The body is that of a successful reply, so only the status can make this request fail.
        server.Routes().Get("/status500", [](const httplib::Request&, httplib::Response& response) {
            response.status = 500;
            response.set_content(R"({"eof":true,"error":""})", "application/json");
        });
        // The ms query value sets how long the reply is held back, which lets each test choose its
        // own delay.
        server.Routes().Get("/slow", [this](const httplib::Request& request, httplib::Response& response) {
            server.Pause(std::chrono::milliseconds(std::stoi(request.get_param_value("ms"))));
            response.set_content(R"({"eof":true,"error":""})", "application/json");
            // Counted before the response is written out, so a test that needs the client to be
            // finished must also wait until no transfer is running.
            ++slowServed;
        });
        // Started last, so the route table is complete before a request can arrive.
        server.Start();
    }

    // The server waits out kept-alive connections before it stops; close them first.
    void TearDown() override {
        // Closing is retried, with a poll in between so that transfers can move on, until it
        // reports success. The five-second bound keeps a stuck transfer from hanging the test run.
        auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!eng::Services().http->CloseIdleConnections() && std::chrono::steady_clock::now() < deadline) {
            eng::Services().http->Poll();
            std::this_thread::sleep_for(1ms);
        }
    }

    void Reply(const std::string& path, std::string body) {
        // The body is captured by value because the handler outlives this call. One handler serves
        // both GET and POST, so the recorded method shows which one the client chose.
        auto handler = [this, body](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(seenMutex);
            seen.method = request.method;
            // Without clearing, the fields of earlier requests would pile up in front of the new
            // ones.
            seen.fields.clear();
            for (const auto& [key, value] : request.params) seen.fields += key + "=" + value + ";";
            response.set_content(body, "application/json");
        };
        server.Routes().Get(path, handler);
        server.Routes().Post(path, handler);
    }

    Seen LastSeen() {
        // The copy is made under the lock, so the caller can compare it while handlers go on
        // writing.
        std::lock_guard lock(seenMutex);
        return seen;
    }

    // Runs frames until the condition holds or a generous real-time bound passes.
    template <typename Condition>
    bool RunUntil(Condition condition, std::chrono::milliseconds bound = 5s) {
        // The bound is in real time because replies come over a socket. The short sleep gives the
        // server's threads time to work between frames.
        auto deadline = std::chrono::steady_clock::now() + bound;
        while (!condition() && std::chrono::steady_clock::now() < deadline) {
            engine.Step(1.f / 30);
            std::this_thread::sleep_for(1ms);
        }
        // Asked once more, so a condition met by the last frame still counts and running out of
        // time returns false.
        return condition();
    }

    static int JsonThreadCount() {
        int count = 0;
        for (const auto& root : eng::Engine::Current()->roots())
            if (root->name() == "Json Thread") ++count;
        return count;
    }

    // Declared first, so it is built before the other members and destroyed after them.
    eng::Engine engine;
    bwtest::FaultServer server;
    // Guards seen, which handlers write and the test reads through LastSeen.
    std::mutex seenMutex;
    Seen seen;
    // Atomic because a handler raises it while the test polls it without a lock.
    std::atomic<int> slowServed{0};
    int successes = 0;
    int failures = 0;
    PlayerJson reply;
};

TEST_F(JsonControllerTest, EachEndingCallsOneActionAndLogsOnce) {
    struct Case {
        const char* name;
        std::string url;
        JsonConnectionStatus status;
        bool succeeds;
        const char* logPart;
    };
    // Three kinds of failure are told apart. WWWError means the transfer or the HTTP status
    // failed. JsonLack means a body arrived without the braced shape; a newline after a valid
    // object is enough for that. Failure means the shape was right, but the body could not be
    // read, eof was missing or false, or the server sent an error text.
    const Case cases[] = {
        {"success", server.Url("/ok"), JsonConnectionStatus::Success, true, "\ntext : {\"eof\":true,"},
        {"server error text", server.Url("/server-error"), JsonConnectionStatus::Failure, false,
         "no such user"},
        {"eof missing", server.Url("/eof-missing"), JsonConnectionStatus::Failure, false, "\ntext : "},
        {"eof false", server.Url("/eof-false"), JsonConnectionStatus::Failure, false, "\ntext : "},
        {"plain text", server.Url("/plain"), JsonConnectionStatus::JsonLack, false,
         "\ntext : Service Unavailable"},
        {"newline after the object", server.Url("/trailing-newline"), JsonConnectionStatus::JsonLack, false,
         "\ntext : "},
        {"broken JSON", server.Url("/broken"), JsonConnectionStatus::Failure, false, "\ntext : "},
        {"member of the wrong kind", server.Url("/wrong-kind"), JsonConnectionStatus::Failure, false,
         "\ntext : "},
        {"HTTP error status", server.Url("/status500"), JsonConnectionStatus::WWWError, false,
         "\nerorr : HTTP 500"},
        {"connection refused", "http://127.0.0.1:" + std::to_string(bwtest::ClosedPort()) + "/ok",
         JsonConnectionStatus::WWWError, false, "\nerorr : "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each row, so the counts below belong to one request.
        successes = failures = 0;
        eng::LogCapture log;
        JsonController<PlayerJson> request(
            c.url,
            [this](const PlayerJson& r) {
                ++successes;
                reply = r;
            },
            [this] { ++failures; });
        ASSERT_TRUE(RunUntil([&] { return request.IsComplete(); }));
        EXPECT_EQ(request.CurrentStatus(), c.status);
        EXPECT_EQ(successes, c.succeeds ? 1 : 0);
        EXPECT_EQ(failures, c.succeeds ? 0 : 1);
        std::string expectedStart =
            std::string("JsonController : ") + Orrin::Json::StatusName(c.status) + "\nUrl : " + c.url;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // check.
        EXPECT_EQ(request.Log().rfind(expectedStart, 0), 0u) << request.Log();
        EXPECT_NE(request.Log().find(c.logPart), std::string::npos) << request.Log();
        // Success is logged as Info and each failure in this table as Error; a time-out, tested
        // separately, is logged as Info.
        auto level = c.succeeds ? eng::LogLevel::Info : eng::LogLevel::Error;
        EXPECT_TRUE(log.Contains(level, request.Log()));
        int controllerLines = 0;
        // Other code may log during the request too, so only lines with the controller's prefix
        // are counted.
        for (const auto& entry : log.Entries())
            if (entry.message.rfind("JsonController : ", 0) == 0) ++controllerLines;
        EXPECT_EQ(controllerLines, 1);
    }
    // Only the first row succeeds and runs the action that writes reply, so it still holds what
    // /ok sent.
    EXPECT_EQ(reply.user.generateId, "g-1");
    EXPECT_EQ(reply.serverDateTime, "2024-05-01 10:00:00");
}

TEST_F(JsonControllerTest, UnreadableRepliesLogWhy) {
    // The message carries the received body after a line break. The second row stops partway
    // through the body, since it only has to be contained.
    const std::pair<std::string, const char*> cases[] = {
        {"/broken", "Jsonのデシリアライズに失敗 : \n{\"eof\":true,}"},
        {"/wrong-kind", "Jsonのデシリアライズに失敗 : \n{\"eof\":\"yes\""},
    };
    for (const auto& [path, message] : cases) {
        eng::LogCapture log;
        // Both actions may be null; the request still runs to completion.
        JsonController<PlayerJson> request(server.Url(path), nullptr, nullptr);
        ASSERT_TRUE(RunUntil([&] { return request.IsComplete(); }));
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, message)) << path;
    }
}

TEST_F(JsonControllerTest, TimeOutFailsOnceAndTheLateReplyChangesNothing) {
    eng::LogCapture log;
    // The server holds its reply for 600 ms against a limit of 0.2 s, so the request must end with
    // no reply in hand.
    JsonController<PlayerJson> request(
        server.Url("/slow?ms=600"), 0.2f, [this](const PlayerJson&) { ++successes; }, [this] { ++failures; });
    ASSERT_TRUE(RunUntil([&] { return request.IsComplete(); }));
    EXPECT_EQ(request.CurrentStatus(), JsonConnectionStatus::TimeOut);
    EXPECT_EQ(failures, 1);
    // Zero confirms that the limit ended the request and not an early reply.
    EXPECT_EQ(slowServed, 0);
    // No body has arrived yet, so the text part is empty.
    EXPECT_EQ(request.Log(), "JsonController : TimeOut\nUrl : " + server.Url("/slow?ms=600") + "\ntext : ");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "JsonController : TimeOut\n"));

    // Let the transfer arrive and drain.
    ASSERT_TRUE(RunUntil([&] { return slowServed == 1 && eng::Services().http->RunningCount() == 0; }));
    // The reply has now come in, and neither the status, the action counts nor the number of log
    // lines may have moved.
    EXPECT_EQ(request.CurrentStatus(), JsonConnectionStatus::TimeOut);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 1);
    int controllerLines = 0;
    for (const auto& entry : log.Entries())
        if (entry.message.find("JsonController : ") == 0) ++controllerLines;
    EXPECT_EQ(controllerLines, 1);
}

TEST_F(JsonControllerTest, WithoutATimeLimitASlowReplyStillSucceeds) {
    // Passing std::nullopt as the limit lets the request wait out the 300 ms delay.
    JsonController<PlayerJson> request(
        server.Url("/slow?ms=300"), std::nullopt, [this](const PlayerJson&) { ++successes; },
        [this] { ++failures; });
    ASSERT_TRUE(RunUntil([&] { return request.IsComplete(); }));
    EXPECT_EQ(request.CurrentStatus(), JsonConnectionStatus::Success);
    EXPECT_EQ(successes, 1);
}

TEST_F(JsonControllerTest, ParametersBecomeTheFormOrAPlainGet) {
    struct Case {
        const char* name;
        JsonParameters parameter;
        const char* method;
        const char* fields;
        const char* logPart;
    };
    // The method follows from the form: with fields the request is a POST, and with an empty or
    // refused list it is a plain GET. In the first row count comes before generateId because the
    // server sorts by key, while the three ids values keep their sending order. The space in "g 1"
    // survives encoding and decoding.
    const Case cases[] = {
        {"fields posted",
         {"generateId", "g 1", "count", 3, "ids", JsonParameter::Array({1, nullptr, 2})},
         "POST",
         "count=3;generateId=g 1;ids=1;ids=;ids=2;",
         "\nPost ids : {1, , 2}"},
        {"null value drops its key", {"kept", "1", "dropped", nullptr}, "POST", "kept=1;", "\nPost kept : 1"},
        {"no parameters", {}, "GET", "", "Url : "},
        {"odd count", {"a", "1", "b"}, "GET", "", "Url : "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::LogCapture log;
        JsonController<PlayerJson> request(server.Url("/ok"), nullptr, nullptr, c.parameter);
        ASSERT_TRUE(RunUntil([&] { return request.IsComplete(); }));
        EXPECT_EQ(request.CurrentStatus(), JsonConnectionStatus::Success);
        // The handler records before it sets its response, so once the request is complete these
        // values belong to it.
        EXPECT_EQ(LastSeen().method, c.method);
        EXPECT_EQ(LastSeen().fields, c.fields);
        EXPECT_NE(request.Log().find(c.logPart), std::string::npos) << request.Log();
    }
}

TEST_F(JsonControllerTest, OddParameterCountIsLogged) {
    eng::LogCapture log;
    // A refused list does not stop the request; it goes out without fields, and the refusal shows
    // only as an error in the log.
    JsonController<PlayerJson> request(server.Url("/ok"), nullptr, nullptr, {"a", "1", "b"});
    ASSERT_TRUE(RunUntil([&] { return request.IsComplete(); }));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Postするkeyとobjectの数が一致していません"));
    EXPECT_EQ(request.Log().find("Post "), std::string::npos);
}

TEST_F(JsonControllerTest, PasswordsGoToTheServerButNeverIntoTheLog) {
    eng::LogCapture log;
    JsonController<PlayerJson> request(server.Url("/ok"), nullptr, nullptr,
                                       {"link_id", "me", "password", "hunter2", "new_password", "swordfish"});
    ASSERT_TRUE(RunUntil([&] { return request.IsComplete(); }));
    // The server gets the real values, sorted by key; the log lists the keys in the order they
    // were passed, with each value masked.
    EXPECT_EQ(LastSeen().fields, "link_id=me;new_password=swordfish;password=hunter2;");
    EXPECT_NE(request.Log().find("\nPost password : ********\nPost new_password : ********"),
              std::string::npos);
    // Scans each captured entry and not just the request's own text, so a secret logged elsewhere
    // along the way is caught too.
    for (const auto& entry : log.Entries()) {
        EXPECT_EQ(entry.message.find("hunter2"), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find("swordfish"), std::string::npos) << entry.message;
    }
}

TEST_F(JsonControllerTest, EmptyUrlCallsNeitherActionAndNeverCompletes) {
    eng::LogCapture log;
    JsonController<PlayerJson> request(
        "", [this](const PlayerJson&) { ++successes; }, [this] { ++failures; }, {"a", "1"});
    // Gives the request a chance to move on; it must stay at Connecting with an empty log. Waiting
    // for IsComplete here would never end.
    engine.Run(30);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "urlが設定されていません。"));
    EXPECT_FALSE(request.IsComplete());
    EXPECT_EQ(request.CurrentStatus(), JsonConnectionStatus::Connecting);
    EXPECT_EQ(request.Log(), "");
    EXPECT_EQ(successes + failures, 0);
}

TEST_F(JsonControllerTest, ActionRunsBeforeTheLogLineAndCompletion) {
    eng::LogCapture log;
    // Starts as true, so the final check also fails if the action never runs.
    bool loggedBeforeAction = true;
    // Declared ahead of its value so that the action can capture it by reference. The action runs
    // in a later frame, when the pointer has been set.
    std::shared_ptr<JsonController<PlayerJson>> request;
    request = std::make_shared<JsonController<PlayerJson>>(
        server.Url("/ok"),
        [&](const PlayerJson&) {
            loggedBeforeAction = log.Contains("JsonController : Success");
            EXPECT_FALSE(request->IsComplete());
            EXPECT_EQ(request->CurrentStatus(), JsonConnectionStatus::Success);
        },
        nullptr);
    ASSERT_TRUE(RunUntil([&] { return request->IsComplete(); }));
    EXPECT_FALSE(loggedBeforeAction);
}

TEST_F(JsonControllerTest, RequestsShareOnePersistentHostPerReplyType) {
    std::vector<std::string> order;
    // Started first but answered last, which shows that requests on one host overlap and do not
    // queue.
    JsonController<PlayerJson> slow(
        server.Url("/slow?ms=300"), [&](const PlayerJson&) { order.push_back("slow"); }, nullptr);
    JsonController<PlayerJson> fast(
        server.Url("/ok"), [&](const PlayerJson&) { order.push_back("fast"); }, nullptr);
    JsonController<OtherJson> other(
        server.Url("/ok"), [&](const OtherJson&) { order.push_back("other"); }, nullptr);
    // Three requests give two hosts: the two PlayerJson requests share one, and OtherJson has its
    // own.
    EXPECT_EQ(JsonThreadCount(), 2);
    EXPECT_TRUE(JsonController<PlayerJson>::Host()->persistent());
    ASSERT_TRUE(RunUntil([&] { return slow.IsComplete() && fast.IsComplete() && other.IsComplete(); }));
    ASSERT_EQ(order.size(), 3u);
    // The other two may finish in either order, so only the last place is checked.
    EXPECT_EQ(order.back(), "slow");
    // The hosts stay after their requests have ended, ready for the next one.
    EXPECT_EQ(JsonThreadCount(), 2);
}

TEST_F(JsonControllerTest, GetJsonObjectReportsWhatItCannotRead) {
    // The empty URL keeps it from sending anything; it serves only to reach GetJsonObject. It is
    // built before the capture, so errors from its construction stay out of the log checked below.
    JsonController<PlayerJson> idle("", nullptr, nullptr);
    eng::LogCapture log;
    // The unknown member extra is skipped, and the absent error member is no obstacle.
    auto read = idle.GetJsonObject(R"({"eof":true,"user":{"generateId":"x"},"extra":[1]})");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->user.generateId, "x");
    EXPECT_FALSE(idle.GetJsonObject(R"({"user":[]})").has_value());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Jsonのデシリアライズに失敗 : \n{\"user\":[]}"));
    // Valid JSON that is not an object gets a different message, which also names the expected
    // type.
    EXPECT_FALSE(idle.GetJsonObject("[1]").has_value());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Jsonオブジェクトのキャストに失敗 : "));
    EXPECT_TRUE(log.Contains("PlayerJson"));
}

}  // namespace
