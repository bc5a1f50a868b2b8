#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "server/RequestFraming.h"

namespace httplib {
class ThreadPool;
}

namespace bwserver {

// Owns the listening socket and every connection: one event loop reads all of them without blocking and
// hands a request to a worker only once it has arrived whole. So slow or idle clients cost a buffer, not a
// thread; each request has a total deadline for its headers and body, idle keep-alive connections time
// out, and one address may hold only so many connections.
class ConnectionFront {
  public:
    struct Options {
        std::string host = "127.0.0.1";
        int port = 0;
        int backlog = 1024;
        int workers = 8;
        std::size_t maxConnections = 8192;
        std::size_t maxConnectionsPerAddress = 64;
        // Addresses (a load balancer's) whose connections the per-address cap does not count.
        std::vector<std::string> uncappedAddresses;
        std::chrono::milliseconds requestDeadline{10000};
        std::chrono::milliseconds idleTimeout{5000};
        std::chrono::milliseconds writeTimeout{10000};
        std::size_t maxRequestsPerConnection = 1000;
        RequestFraming::Limits limits;
    };

    // The peer and the bytes of one whole request.
    struct Request {
        std::string_view bytes;
        int socket = -1;
        const std::string& ip;
        int port = 0;
        bool lastOnConnection = false;
    };
    // The reply bytes, and whether the connection stays open after them.
    struct Reply {
        std::string bytes;
        bool keepOpen = false;
    };
    using Handler = std::function<Reply(const Request&)>;
    // The whole HTTP reply to a request the front refuses itself (status 400, 408, 411 or 431).
    using Refusal = std::function<std::string(int status)>;

    ConnectionFront(Options options, Handler handler, Refusal refusal);
    ~ConnectionFront();
    ConnectionFront(const ConnectionFront&) = delete;
    ConnectionFront& operator=(const ConnectionFront&) = delete;

    // Binds and listens; false (errno kept) when the address cannot be had.
    bool Listen();
    // The port bound; 0 before Listen.
    int Port() const { return port_; }
    void Start();
    // Stops accepting, lets the requests being answered finish, closes every connection.
    void Stop();

  private:
    using Clock = std::chrono::steady_clock;
    struct Connection {
        int fd = -1;
        std::string ip;
        int port = 0;
        std::string received;
        Clock::time_point requestStart;
        Clock::time_point idleSince;
        std::size_t served = 0;
        bool busy = false;
    };

    void Loop();
    void AcceptAll();
    void ReadFrom(Connection& connection);
    // Acts on what has been received; `ended` when the peer will send nothing more.
    void Frame(Connection& connection, bool ended);
    void Dispatch(Connection& connection, std::size_t length, bool closeAfter);
    void Work(Connection* connection, std::size_t length, bool closeAfter);
    bool SendAll(int fd, std::string_view bytes) const;
    void TakeReturned();
    void Sweep(Clock::time_point now);
    void Refuse(Connection& connection, int status);
    void Close(int fd);
    // Puts the connection in the loop's set, or takes it out while it is being answered.
    void Watch(int fd, bool reading);

    Options options_;
    Handler handler_;
    Refusal refusal_;
    int listener_ = -1;
    int epoll_ = -1;
    int wake_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread loop_;
    std::unique_ptr<httplib::ThreadPool> workers_;
    // Touched by the loop thread only; a busy connection belongs to its worker until it is returned.
    std::unordered_map<int, std::unique_ptr<Connection>> connections_;
    std::unordered_map<std::string, std::size_t> perAddress_;
    std::mutex returnedMutex_;
    std::vector<std::pair<Connection*, bool>> returned_;
};

}  // namespace bwserver
