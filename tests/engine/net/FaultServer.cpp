/*
 * Runs two kinds of loopback peer on background threads: an HTTP server with pausable handlers,
 * and a raw socket listener that sends fixed bytes. Both take a port chosen by the system, from
 * which Url builds addresses. Their destructors signal the thread first and then join it, so it
 * never outlives the members it uses.
 */
#include "engine/net/FaultServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace bwtest {

namespace {

// Returns a bound socket that is not yet listening; the caller must close it. Binding to port 0
// makes the kernel pick a free port, which getsockname then reads back.
int BindLoopback(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot bind 127.0.0.1");
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

}  // namespace

FaultServer::FaultServer() = default;

FaultServer::~FaultServer() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that a Pause about to sleep cannot miss the wake-up. Waking comes
        // before the join, which waits for running handlers.
        stopped_ = true;
    }
    stopping_.notify_all();
    server_.stop();
    if (thread_.joinable()) thread_.join();
}

void FaultServer::Start() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("cannot bind 127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Waits up to 500 * 2 ms = 1 s for the accept loop to come up.
    for (int i = 0; i < 500 && !server_.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

std::string FaultServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void FaultServer::Pause(std::chrono::milliseconds duration) {
    std::unique_lock lock(mutex_);
    // The predicate ends the wait at once if the server has already stopped, and ignores spurious
    // wake-ups.
    stopping_.wait_for(lock, duration, [this] { return stopped_; });
}

RawReplyServer::RawReplyServer(std::string reply) : reply_(std::move(reply)) {
    listener_ = BindLoopback(port_);
    ::listen(listener_, 8);
    thread_ = std::thread([this] { Serve(); });
}

RawReplyServer::~RawReplyServer() {
    stop_ = true;
    // Joined before the listener is closed, so Serve never polls a closed descriptor.
    thread_.join();
    ::close(listener_);
}

std::string RawReplyServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void RawReplyServer::Serve() {
    while (!stop_) {
        pollfd waiting{listener_, POLLIN, 0};
        // The 20 ms timeout is what lets an idle loop notice stop_.
        if (::poll(&waiting, 1, 20) <= 0) continue;
        int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) continue;
        char request[4096];
        pollfd readable{connection, POLLIN, 0};
        // Reads the request before replying, since closing a socket with unread data can reset the
        // connection and lose the reply.
        if (::poll(&readable, 1, 500) > 0) (void)::recv(connection, request, sizeof request, 0);
        (void)::send(connection, reply_.data(), reply_.size(), MSG_NOSIGNAL);
        ::close(connection);
    }
}

int ClosedPort() {
    int port = 0;
    int fd = BindLoopback(port);
    ::close(fd);
    return port;
}

}  // namespace bwtest
