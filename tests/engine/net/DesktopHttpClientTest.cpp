/*
 * Drives the HTTP client against servers on the loopback address and checks what a request reports
 * once it ends. The fixture registers its routes and starts a fresh server for each test; the test
 * then starts requests and calls Poll in a loop until they are done. Handlers run on the server's
 * threads, while the client and its requests are used from the test thread. Besides plain replies,
 * the tests cover failed transfers, requests nobody holds any more, and a client destroyed in
 * mid-transfer.
 */
#include "engine/platform/DesktopHttpClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/net/FaultServer.h"

namespace {

using namespace std::chrono_literals;

// Polls the client the way frames would until the request ends or the bound runs out.
bool PollUntilDone(eng::HttpClient& client, const eng::HttpRequest& request,
                   std::chrono::milliseconds bound = 5s) {
    // The steady clock keeps the bound right even if the system time is changed during the wait.
    auto deadline = std::chrono::steady_clock::now() + bound;
    while (!request.IsDone() && std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        std::this_thread::sleep_for(1ms);
    }
    // Asks the request again instead of reporting the timeout, so one that finished in the last
    // Poll still counts as done.
    return request.IsDone();
}

class HttpClientTest : public ::testing::Test {
  protected:
    // Start comes last because the server's threads read the route table from then on.
    void SetUp() override {
        server.Routes().Get("/hello", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("{\"eof\":true}", "application/json");
        });
        // Sends back the content type and then each decoded field on its own line, so a test can
        // compare what arrived in one string.
        server.Routes().Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            std::string echoed = request.get_header_value("Content-Type") + "\n";
            for (const auto& [key, value] : request.params) echoed += key + "=" + value + "\n";
            response.set_content(echoed, "text/plain");
        });
        server.Routes().Get("/status500", [](const httplib::Request&, httplib::Response& response) {
            response.status = 500;
            response.set_content("{\"error\":\"boom\"}", "application/json");
        });
        // The target counts its hits, which lets a test tell a redirect that was reported from one
        // that was followed.
        server.Routes().Get("/redirect", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("/target");
        });
        server.Routes().Get("/target", [this](const httplib::Request&, httplib::Response& response) {
            // Incremented on a server thread and read on the test thread, hence the atomic.
            ++targetHits;
            response.set_content("{}", "application/json");
        });
        server.Routes().Get("/huge", [](const httplib::Request&, httplib::Response& response) {
            // The length is known here, so the reply announces its size in the headers before the
            // body.
            response.set_content(std::string(64 * 1024, 'x'), "text/plain");
        });
        server.Routes().Get("/huge-chunked", [](const httplib::Request&, httplib::Response& response) {
            // A chunked reply announces no total size, so a client can only notice the cap by
            // counting what arrives. Blocks of 1024 bytes go out until the offset reaches 65536,
            // which makes 64 blocks.
            response.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                if (offset >= 64 * 1024) {
                    sink.done();
                    return true;
                }
                std::string block(1024, 'y');
                return sink.write(block.data(), block.size());
            });
        });
        server.Routes().Get("/truncated", [](const httplib::Request&, httplib::Response& response) {
            // Promises 1000 bytes but delivers 7, so the connection ends in the middle of the
            // body.
            response.set_content_provider(1000, "application/json",
                                          [](size_t offset, size_t, httplib::DataSink& sink) {
                                              if (offset > 0) return false;  // hang up after the first piece
                                              sink.write("{\"eof\":", 7);
                                              return true;
                                          });
        });
        server.Routes().Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            // 400 ms is long next to the 1 ms polling step, which leaves a test time to look at a
            // request still in flight.
            server.Pause(400ms);
            response.set_content("{\"late\":true}", "application/json");
        });
        server.Start();
    }

    bwtest::FaultServer server;
    std::atomic<int> targetHits{0};
};

TEST_F(HttpClientTest, GetReturnsStatusAndBody) {
    eng::DesktopHttpClient client;
    auto request = client.Get(server.Url("/hello"));
    ASSERT_TRUE(PollUntilDone(client, *request));
    EXPECT_FALSE(request->HasError()) << request->Error();
    EXPECT_EQ(request->StatusCode(), 200);
    EXPECT_EQ(request->Body(), "{\"eof\":true}");
    // The count falls to zero although the test still holds the request: it counts transfers, not
    // handles.
    EXPECT_EQ(client.RunningCount(), 0u);
}

TEST_F(HttpClientTest, PostSendsFormFieldsEncodedInOrder) {
    eng::DesktopHttpClient client;
    eng::HttpForm form;
    // Each of these characters has a meaning in a form body: & and = separate, + stands for a
    // space and % starts an escape. One left unescaped would change the echoed fields.
    form.Add("name", "a b&c=d+e%");
    form.Add("language", "日本語");
    form.Add("list", "1");
    form.Add("list", "");
    auto request = client.Post(server.Url("/echo"), form);
    ASSERT_TRUE(PollUntilDone(client, *request));
    ASSERT_FALSE(request->HasError()) << request->Error();
    // httplib keeps parameters in a multimap sorted by key, repeated keys in arrival order.
    EXPECT_EQ(request->Body(),
              "application/x-www-form-urlencoded; charset=utf-8\n"
              "language=日本語\nlist=1\nlist=\nname=a b&c=d+e%\n");
}

TEST_F(HttpClientTest, FailedTransfersReportAnErrorText) {
    // Declared before the client, so these peers outlive it and are still there while it shuts
    // down.
    bwtest::RawReplyServer garbage("\x01\x02not http at all\r\n\r\n");
    bwtest::RawReplyServer silent("");
    struct Case {
        const char* name;
        std::string url;
        // Matched as a substring, so the client is free to put more detail around it.
        const char* errorPart;
    };
    const Case cases[] = {
        {"server error status", server.Url("/status500"), "HTTP 500"},
        {"redirect", server.Url("/redirect"), "redirect not followed"},
        {"body over the cap", server.Url("/huge"), "reply larger than 1024 bytes"},
        {"chunked body over the cap", server.Url("/huge-chunked"), "reply larger than 1024 bytes"},
        {"body cut short", server.Url("/truncated"), ""},
        {"peer not speaking HTTP", garbage.Url("/"), ""},
        {"peer hanging up at once", silent.Url("/"), ""},
        {"connection refused", "http://127.0.0.1:" + std::to_string(bwtest::ClosedPort()) + "/", ""},
        {"scheme other than http", "file:///etc/hostname", ""},
        {"malformed address", "http://[::1", ""},
    };
    eng::DesktopHttpClient::Limits limits;
    // Far below the 64 KiB of the two huge routes, yet enough for the short error body of
    // /status500.
    limits.maxReplyBytes = 1024;
    eng::DesktopHttpClient client(limits);
    for (const Case& c : cases) {
        // The cases share the same assertion lines, so the trace is what tells which one failed.
        SCOPED_TRACE(c.name);
        auto request = client.Get(c.url);
        ASSERT_TRUE(PollUntilDone(client, *request));
        EXPECT_TRUE(request->HasError());
        EXPECT_NE(request->Error().find(c.errorPart), std::string::npos) << request->Error();
    }
    // Shows that the redirect was not followed at all, rather than followed and then reported as
    // an error.
    EXPECT_EQ(targetHits, 0);
    EXPECT_EQ(client.RunningCount(), 0u);
}

// Status 500 makes the request an error, but the body must stay readable because it carries the
// server's own message.
TEST_F(HttpClientTest, ServerErrorKeepsItsBody) {
    eng::DesktopHttpClient client;
    auto request = client.Get(server.Url("/status500"));
    ASSERT_TRUE(PollUntilDone(client, *request));
    EXPECT_EQ(request->StatusCode(), 500);
    EXPECT_EQ(request->Body(), "{\"error\":\"boom\"}");
}

TEST_F(HttpClientTest, PollReturnsWhileTheReplyIsStillOnItsWay) {
    eng::DesktopHttpClient client;
    auto request = client.Get(server.Url("/slow"));
    // Poll has to return long before the 400 ms are over; had it waited for the reply, the request
    // would be done by now.
    client.Poll();
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(client.RunningCount(), 1u);
    ASSERT_TRUE(PollUntilDone(client, *request));
    EXPECT_EQ(request->Body(), "{\"late\":true}");
}

TEST_F(HttpClientTest, AbandonedRequestRunsToItsEndAndIsDropped) {
    eng::DesktopHttpClient client;
    std::weak_ptr<const eng::HttpRequest> watched;
    {
        auto request = client.Get(server.Url("/slow"));
        // A weak pointer watches the request without keeping it alive, so after the block only the
        // client can be holding it.
        watched = request;
        client.Poll();
    }
    EXPECT_FALSE(watched.expired());  // the client still runs it
    auto deadline = std::chrono::steady_clock::now() + 5s;
    // There is no request left to ask, so the loop goes by the client's own count instead of using
    // PollUntilDone.
    while (client.RunningCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(client.RunningCount(), 0u);
    // Expiry proves that the client let go of its last reference as well, so abandoned requests do
    // not pile up.
    EXPECT_TRUE(watched.expired());
}

TEST_F(HttpClientTest, ManyRequestsRunSideBySide) {
    eng::DesktopHttpClient client;
    std::vector<std::shared_ptr<const eng::HttpRequest>> requests;
    // Odd i goes to /slow and even i to /hello, four of each, so quick replies arrive while slow
    // ones are pending.
    for (int i = 0; i < 8; ++i) requests.push_back(client.Get(server.Url(i % 2 ? "/slow" : "/hello")));
    for (const auto& request : requests) {
        // Waits for them in turn, but Poll serves the whole client, so a later request may be done
        // before its turn comes.
        ASSERT_TRUE(PollUntilDone(client, *request));
        EXPECT_FALSE(request->HasError()) << request->Error();
    }
}

TEST_F(HttpClientTest, IdleConnectionsCloseOnlyWhenNothingRuns) {
    eng::DesktopHttpClient client;
    auto slow = client.Get(server.Url("/slow"));
    client.Poll();
    // Refuses while a transfer is running, and must not disturb it: the slow request still has to
    // finish below.
    EXPECT_FALSE(client.CloseIdleConnections());
    ASSERT_TRUE(PollUntilDone(client, *slow));
    EXPECT_TRUE(client.CloseIdleConnections());
    // Closing the connections must leave the client usable, so a new request simply connects
    // again.
    auto again = client.Get(server.Url("/hello"));
    ASSERT_TRUE(PollUntilDone(client, *again));
    EXPECT_FALSE(again->HasError()) << again->Error();
}

TEST_F(HttpClientTest, DestroyingTheClientEndsRunningRequests) {
    // Declared outside the block so that it outlives the client.
    std::shared_ptr<const eng::HttpRequest> request;
    {
        eng::DesktopHttpClient client;
        request = client.Get(server.Url("/slow"));
        client.Poll();
    }
    // The destructor has to finish the request with an error; otherwise whoever still holds it
    // would wait forever, as nothing is left to poll.
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), "transfer abandoned");
}

}  // namespace
