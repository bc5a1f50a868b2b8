/*
 * Drives a live server over plain sockets to check how it treats slow, idle, surplus and oversized
 * requests. RawClient sends exactly the bytes a test chooses and hands back the raw reply, so a
 * test can stop halfway through a header or leave a connection open. Several tests first restart
 * the fixture's server with limits small enough to reach quickly, then open their clients. Tests
 * that depend on connections having been accepted or released pause first, because the kernel can
 * complete a connect before the server has handled it.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "ServerFixture.h"
#include "engine/core/LogCapture.h"

namespace bwserver::test {
namespace {

using namespace std::chrono_literals;

// A raw TCP connection to the server, optionally from another loopback address.
class RawClient {
  public:
    RawClient(int port, const char* from = "127.0.0.1") {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        ::inet_pton(AF_INET, from, &local.sin_addr);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local);
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_port = htons(static_cast<std::uint16_t>(port));
        ::inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0;
    }
    ~RawClient() { ::close(fd_); }
    // False when the connect failed or not every byte was taken. MSG_NOSIGNAL turns a send to a
    // closed peer into an error return; without it SIGPIPE could end the whole test process.
    bool Send(const std::string& bytes) {
        return connected_ && ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
    }
    // Everything the server sends until it closes the connection (or the bound passes).
    std::string ReadUntilClosed(std::chrono::milliseconds bound = 10s) {
        std::string all;
        // The deadline is fixed once and each poll gets only the time left, so a reply that
        // trickles in cannot stretch the bound.
        auto deadline = std::chrono::steady_clock::now() + bound;
        for (;;) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd readable{fd_, POLLIN, 0};
            // The marker follows whatever has arrived, so a caller can tell a timeout from a
            // close: an empty result means the server closed without sending a byte.
            if (left.count() <= 0 || ::poll(&readable, 1, static_cast<int>(left.count())) <= 0)
                return all + "<open>";
            char buffer[4096];
            ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
            // Zero is an orderly close and a negative value an error such as a reset; both end the
            // reading with what was collected.
            if (got <= 0) return all;
            all.append(buffer, static_cast<std::size_t>(got));
        }
    }

  private:
    int fd_ = -1;
    bool connected_ = false;
};

class ServerConnectionTest : public ServerFixture {
  protected:
    // A fresh server on the same database with the options changed.
    void Restart(const std::function<void(ServerOptions&)>& change) {
        // The old server goes before the new one is built, so the two never run on the database
        // together.
        server_.reset();
        ServerOptions options = Options();
        change(options);
        server_ = std::make_unique<EmbeddedServer>(options);
        ASSERT_TRUE(server_->Start());
    }
    Answer Login(const std::string& id) {
        return Post("/User/Login", {{"generateId", id}, {"appVer", "1"}, {"model", "x"}});
    }
};

// Connections that send a header byte now and then, and idle keep-alive ones, hold no worker: with two
// workers and a hundred of them open, a new player still signs in.
TEST_F(ServerConnectionTest, SlowAndIdleConnectionsHoldNoWorker) {
    Restart([](ServerOptions& options) {
        options.threads = 2;
        options.maxConnectionsPerAddress = 1000;
    });
    std::string id = RegisterPlayer();
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 60; ++i) {
        slow.push_back(std::make_unique<RawClient>(server_->Port()));
        // Stops inside a header name. The rounds below add one letter each, giving "Content-Len",
        // then "Content-Lenn", so the header section never ends.
        slow.back()->Send("POST /User/Login HTTP/1.1\r\nHost: x\r\nContent-Le");
    }
    std::vector<std::unique_ptr<RawClient>> idle;
    for (int i = 0; i < 40; ++i) {
        idle.push_back(std::make_unique<RawClient>(server_->Port()));
        // A complete request without "Connection: close": HTTP/1.1 keeps the connection open after
        // the answer.
        idle.back()->Send("GET /General/GetGeneralList HTTP/1.1\r\nHost: x\r\n\r\n");
    }
    for (int round = 0; round < 3; ++round) {
        for (auto& client : slow) client->Send("n");
        Answer login = Login(id);
        ASSERT_TRUE(login.Ok()) << round << " " << login.status;
    }
}

// However slowly the bytes come, a request must be whole within its deadline; then it is answered 408
// and closed.
TEST_F(ServerConnectionTest, ARequestTricklingInIsCutOffAtItsDeadline) {
    Restart([](ServerOptions& options) { options.requestSeconds = 1; });
    RawClient slow(server_->Port());
    // 58 bytes at 50 ms each take about 2.9 s, well past the one-second limit, and the ten body
    // bytes announced are never sent. The loop ends early once a send fails.
    std::string request = "POST /User/Login HTTP/1.1\r\nHost: x\r\nContent-Length: 10\r\n\r\n";
    auto start = std::chrono::steady_clock::now();
    bool open = true;
    for (std::size_t i = 0; i < request.size() && open; ++i) {
        open = slow.Send(request.substr(i, 1));
        std::this_thread::sleep_for(50ms);
    }
    std::string reply = slow.ReadUntilClosed();
    EXPECT_NE(reply.find("408"), std::string::npos) << reply;
    EXPECT_EQ(reply.find("<open>"), std::string::npos);
    // Guards the other side: the server must not give up before the second has passed.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 1s);
}

TEST_F(ServerConnectionTest, OneAddressHoldsOnlyItsShareOfConnections) {
    Restart([](ServerOptions& options) { options.maxConnectionsPerAddress = 4; });
    std::vector<std::unique_ptr<RawClient>> held;
    for (int i = 0; i < 4; ++i) held.push_back(std::make_unique<RawClient>(server_->Port()));
    std::this_thread::sleep_for(200ms);
    RawClient over(server_->Port());
    // The fifth connection meets a cap of four. A timeout would return "<open>" and fail the
    // comparison.
    EXPECT_EQ(over.ReadUntilClosed(5s), "") << "closed on arrival";
    RawClient elsewhere(server_->Port(), "127.0.0.2");
    // Asks for the close itself, so that ReadUntilClosed returns as soon as the answer is
    // complete.
    elsewhere.Send("GET /General/GetGeneralList HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    EXPECT_NE(elsewhere.ReadUntilClosed().find("200 OK"), std::string::npos);
    held.clear();
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(Get("/General/GetGeneralList").Ok()) << "the share comes back as connections close";
}

// A load balancer holds many connections from one address; once named, it is not held to the cap.
TEST_F(ServerConnectionTest, ANamedProxyIsNotHeldToThePerAddressCap) {
    Restart([](ServerOptions& options) {
        options.maxConnectionsPerAddress = 4;
        options.trustedProxies = {"127.0.0.3"};
    });
    std::vector<std::unique_ptr<RawClient>> held;
    // Eight is twice the cap. After the pause any surplus connection would have been closed, and
    // its request below would get no 200.
    for (int i = 0; i < 8; ++i) held.push_back(std::make_unique<RawClient>(server_->Port(), "127.0.0.3"));
    std::this_thread::sleep_for(200ms);
    for (auto& connection : held) {
        connection->Send("GET /General/GetGeneralList HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        EXPECT_NE(connection->ReadUntilClosed().find("200 OK"), std::string::npos);
    }
}

TEST_F(ServerConnectionTest, HeaderSectionsAreCappedInCountAndSize) {
    struct Case {
        const char* what;
        int headers;
        std::size_t valueLength;
        const char* status;
    };
    // The 20000 short headers break the count and come to about 229 KB as well; 101 headers break
    // only the count; a single value of 40000 bytes breaks only the size.
    const Case cases[] = {{"a usual request", 20, 10, "200 OK"},
                          {"many headers", 20000, 1, "431"},
                          {"just over the count", 101, 1, "431"},
                          {"one huge header", 1, 40000, "431"}};
    for (const auto& c : cases) {
        RawClient client(server_->Port());
        std::string request = "GET /General/GetGeneralList HTTP/1.1\r\nHost: x\r\nConnection: close\r\n";
        for (int i = 0; i < c.headers; ++i)
            request += "X-" + std::to_string(i) + ": " + std::string(c.valueLength, 'v') + "\r\n";
        client.Send(request + "\r\n");
        std::string reply = client.ReadUntilClosed();
        EXPECT_NE(reply.find(c.status), std::string::npos) << c.what << ": " << reply.substr(0, 80);
        // Refusals must carry the server's JSON ending too, not a bare status from the HTTP layer.
        EXPECT_NE(reply.find("\"eof\":true"), std::string::npos) << c.what;
    }
    EXPECT_TRUE(Get("/General/GetGeneralList").Ok());
}

// The body limit is the server's 64 KiB, not the HTTP library's much smaller form limit.
TEST_F(ServerConnectionTest, AThousandCharacterJapaneseFeedbackIsTaken) {
    std::string id = RegisterPlayer();
    std::string comment;
    // One hiragana letter, three bytes in UTF-8: 3000 bytes in all, or 9000 characters once
    // percent-encoded.
    for (int i = 0; i < 1000; ++i) comment += "\xE3\x81\x82";
    Answer sent =
        Post("/FeedBack/Send", {{"generate_id", id}, {"type", "0"}, {"comment", comment}, {"app_ver", "1"}});
    EXPECT_TRUE(sent.Ok()) << sent.status << " " << sent.body;
    // The length counts characters, so 1000 shows that the text was neither cut nor stored as 3000
    // separate bytes.
    EXPECT_EQ(CountRows("feedback WHERE length(comment) = 1000"), 1);
}

class ServerConnectionLogTest : public ServerConnectionTest {
  protected:
    void SetUp() override {
        // Set before the base SetUp, which brings the server up.
        logRequests_ = true;
        ServerConnectionTest::SetUp();
    }
};

// Requests the HTTP layer refuses before any route are timed from their own arrival.
TEST_F(ServerConnectionLogTest, RefusalsOfTheHttpLayerLogTheirOwnDuration) {
    eng::LogCapture capture;
    Answer longUri = Get("/General/GetGeneralList?x=" + std::string(9000, 'a'));
    EXPECT_EQ(longUri.status, 414);
    // The log entry may be written after the client already has its answer.
    std::this_thread::sleep_for(100ms);
    bool found = false;
    for (const auto& entry : capture.Entries()) {
        std::size_t at = entry.message.find(" 414 ");
        if (at == std::string::npos) continue;
        found = true;
        // The searched text is five characters long, so the number starts at at + 5; " 414 12"
        // reads as 12. The wide bound is meant to catch a duration counted from some other moment,
        // not a slow machine.
        double ms = std::atof(entry.message.c_str() + at + 5);
        EXPECT_LT(ms, 5000.0) << entry.message;
    }
    // Without this the test would pass when no entry matched, since the loop would have checked
    // nothing.
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace bwserver::test
