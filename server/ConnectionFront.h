#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "server/RequestFraming.h"

namespace bwserver {

// Owns the listening socket and every connection. The workers wait together on one event set in which
// each connection is armed for a single wake-up: the worker woken reads what has arrived and, once a
// request is whole, answers it on the spot, then arms the connection again. So slow or idle clients cost
// a buffer, not a thread, and a request passes through no other thread on its way. Each request has a
// total deadline for its headers and body, idle keep-alive connections time out, and one address may
// hold only so many connections.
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
    // One client connection. Between wake-ups it belongs to nobody; after one, to the worker woken until
    // that worker arms it again or closes it. The deadline and the cut mark are shared with the sweeper.
    struct Connection {
        int fd = -1;
        std::string ip;
        int port = 0;
        std::string received;
        Clock::time_point requestStart;
        std::size_t served = 0;
        // When the sweeper is to cut the connection off, in steady-clock ticks.
        std::atomic<Clock::rep> deadline{0};
        // Set by the sweeper once it has shut the connection's reading side.
        std::atomic<bool> cut{false};
    };

    void Work();
    void Sweep();
    void AcceptAll();
    void Open(int fd, const std::string& ip, int port);
    // Handles a wake-up of the connection; `ending` when the peer has hung up or failed.
    void Serve(Connection& connection, bool ending);
    // Reads what has arrived; true when the peer will send nothing more.
    bool Receive(Connection& connection, bool ending);
    // Answers the first `length` received bytes; true when the connection stays open.
    bool Answer(Connection& connection, std::size_t length, bool closeAfter);
    bool SendAll(int fd, std::string_view bytes) const;
    void Refuse(Connection& connection, int status);
    void Close(Connection& connection);
    // Sets when the connection is to be cut off if nothing more happens, and arms it for its next wake-up.
    void Rearm(Connection& connection);
    void Arm(int fd, void* tag, int operation, std::uint32_t events);

    Options options_;
    Handler handler_;
    Refusal refusal_;
    int listener_ = -1;
    int epoll_ = -1;
    int wake_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::vector<std::thread> workers_;
    std::thread sweeper_;
    std::mutex sweepMutex_;
    std::condition_variable sweepWake_;
    // Membership only: opening, closing and the sweeper's look over them.
    std::mutex connectionsMutex_;
    std::unordered_map<Connection*, std::unique_ptr<Connection>> connections_;
    std::unordered_map<std::string, std::size_t> perAddress_;
};

}  // namespace bwserver
