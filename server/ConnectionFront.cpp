#include "server/ConnectionFront.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace bwserver {
namespace {

constexpr std::size_t ReadChunk = 16 * 1024;
constexpr auto SweepInterval = std::chrono::milliseconds(100);
constexpr std::uint32_t ConnectionEvents = EPOLLIN | EPOLLRDHUP | EPOLLONESHOT;

std::pair<std::string, int> PeerOf(const sockaddr_storage& address) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(&address);
        ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
        return {text, ntohs(v4->sin_port)};
    }
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&address);
    ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
    return {text, ntohs(v6->sin6_port)};
}

int BoundPort(int fd) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
    return PeerOf(address).second;
}

}  // namespace

ConnectionFront::ConnectionFront(Options options, Handler handler, Refusal refusal)
    : options_(std::move(options)), handler_(std::move(handler)), refusal_(std::move(refusal)) {}

ConnectionFront::~ConnectionFront() {
    Stop();
    if (listener_ >= 0) ::close(listener_);
}

bool ConnectionFront::Listen() {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    std::string service = std::to_string(options_.port);
    if (::getaddrinfo(options_.host.c_str(), service.c_str(), &hints, &found) != 0) return false;
    for (addrinfo* at = found; at && listener_ < 0; at = at->ai_next) {
        int fd = ::socket(at->ai_family, at->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, at->ai_protocol);
        if (fd < 0) continue;
        int on = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        if (::bind(fd, at->ai_addr, at->ai_addrlen) == 0 && ::listen(fd, options_.backlog) == 0) {
            listener_ = fd;
        } else {
            ::close(fd);
        }
    }
    ::freeaddrinfo(found);
    if (listener_ < 0) return false;
    port_ = BoundPort(listener_);
    return true;
}

void ConnectionFront::Start() {
    epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
    wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    Arm(listener_, &listener_, EPOLL_CTL_ADD, EPOLLIN | EPOLLONESHOT);
    // Never drained: once written at stop, it wakes every worker, each on its next wait.
    Arm(wake_, &wake_, EPOLL_CTL_ADD, EPOLLIN);
    for (int i = 0; i < std::max(1, options_.workers); ++i) workers_.emplace_back([this] { Work(); });
    sweeper_ = std::thread([this] { Sweep(); });
}

void ConnectionFront::Stop() {
    if (workers_.empty()) return;
    {
        std::lock_guard lock(sweepMutex_);
        stopping_ = true;
    }
    sweepWake_.notify_all();
    std::uint64_t one = 1;
    [[maybe_unused]] ssize_t written = ::write(wake_, &one, sizeof one);
    for (auto& worker : workers_) worker.join();
    workers_.clear();
    sweeper_.join();
    for (auto& [key, connection] : connections_) ::close(connection->fd);
    connections_.clear();
    perAddress_.clear();
    ::close(epoll_);
    ::close(wake_);
    ::close(listener_);
    epoll_ = wake_ = listener_ = -1;
}

void ConnectionFront::Work() {
    // One event at a time: a worker busy answering must not sit on other connections' wake-ups.
    epoll_event event{};
    while (!stopping_) {
        int count = ::epoll_wait(epoll_, &event, 1, -1);
        if (count <= 0 || stopping_) continue;
        if (event.data.ptr == &wake_) continue;
        if (event.data.ptr == &listener_) {
            AcceptAll();
            Arm(listener_, &listener_, EPOLL_CTL_MOD, EPOLLIN | EPOLLONESHOT);
            continue;
        }
        auto* connection = static_cast<Connection*>(event.data.ptr);
        connection->deadline = Clock::time_point::max().time_since_epoch().count();
        Serve(*connection, (event.events & (EPOLLRDHUP | EPOLLHUP | EPOLLERR)) != 0);
    }
}

void ConnectionFront::Sweep() {
    std::unique_lock wait(sweepMutex_);
    while (!sweepWake_.wait_for(wait, SweepInterval, [this] { return stopping_.load(); })) {
        Clock::rep now = Clock::now().time_since_epoch().count();
        std::lock_guard lock(connectionsMutex_);
        for (const auto& [key, connection] : connections_) {
            if (now <= connection->deadline || connection->cut.exchange(true)) continue;
            // The worker the hang-up wakes ends the connection: with a 408 when a request was under way.
            ::shutdown(connection->fd, SHUT_RD);
        }
    }
}

void ConnectionFront::AcceptAll() {
    for (;;) {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        int fd = ::accept4(listener_, reinterpret_cast<sockaddr*>(&address), &length,
                           SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        auto [ip, port] = PeerOf(address);
        Open(fd, ip, port);
    }
}

void ConnectionFront::Open(int fd, const std::string& ip, int port) {
    auto connection = std::make_unique<Connection>();
    Connection* opened = connection.get();
    {
        std::lock_guard lock(connectionsMutex_);
        std::size_t& held = perAddress_[ip];
        const bool capped = std::find(options_.uncappedAddresses.begin(), options_.uncappedAddresses.end(),
                                      ip) == options_.uncappedAddresses.end();
        if (connections_.size() >= options_.maxConnections ||
            (capped && held >= options_.maxConnectionsPerAddress)) {
            if (held == 0) perAddress_.erase(ip);
            ::close(fd);
            return;
        }
        ++held;
        connection->fd = fd;
        connection->ip = ip;
        connection->port = port;
        connections_.emplace(opened, std::move(connection));
    }
    int on = 1;
    // Replies are small: send them at once instead of waiting on the peer's delayed acknowledgement.
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    opened->deadline = (Clock::now() + options_.idleTimeout).time_since_epoch().count();
    Arm(fd, opened, EPOLL_CTL_ADD, ConnectionEvents);
}

bool ConnectionFront::Receive(Connection& connection, bool ending) {
    char chunk[ReadChunk];
    for (;;) {
        ssize_t got = ::recv(connection.fd, chunk, sizeof chunk, 0);
        if (got > 0) {
            if (connection.received.empty()) connection.requestStart = Clock::now();
            connection.received.append(chunk, static_cast<std::size_t>(got));
            // Enough for one whole request; more waits in the socket until this one is answered.
            if (connection.received.size() >= options_.limits.maxHeaderBytes + options_.limits.maxBodyBytes) {
                return false;
            }
            // A short read took all there was; anything later wakes the connection again. Only a peer
            // that hung up is read to its end here, so its request is answered as the last.
            if (static_cast<std::size_t>(got) < sizeof chunk && !ending) return false;
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return false;
        return true;
    }
}

void ConnectionFront::Serve(Connection& connection, bool ending) {
    bool ended = Receive(connection, ending);
    for (;;) {
        RequestFraming::Verdict verdict = RequestFraming::Inspect(connection.received, options_.limits);
        if (verdict.state == RequestFraming::State::Refuse) {
            Refuse(connection, verdict.status);
            return;
        }
        if (verdict.state == RequestFraming::State::NeedMore) {
            if (!ended) break;
            // Cut off by the sweeper halfway through a request: it was not whole within its deadline.
            if (connection.cut && !connection.received.empty()) {
                Refuse(connection, 408);
            } else {
                Close(connection);
            }
            return;
        }
        // A peer that has stopped sending still gets its answer, then the connection ends.
        if (!Answer(connection, verdict.length, verdict.bodyTooLarge || ended)) {
            Close(connection);
            return;
        }
        // A pipelined request may be waiting already; its deadline starts now.
        connection.requestStart = Clock::now();
    }
    Rearm(connection);
}

bool ConnectionFront::Answer(Connection& connection, std::size_t length, bool closeAfter) {
    bool last = closeAfter || stopping_ || connection.served + 1 >= options_.maxRequestsPerConnection;
    Request request{std::string_view(connection.received).substr(0, length), connection.fd, connection.ip,
                    connection.port, last};
    Reply reply = handler_(request);
    bool keep = SendAll(connection.fd, reply.bytes) && reply.keepOpen && !last;
    connection.received.erase(0, length);
    ++connection.served;
    return keep;
}

bool ConnectionFront::SendAll(int fd, std::string_view bytes) const {
    Clock::time_point deadline = Clock::now() + options_.writeTimeout;
    while (!bytes.empty()) {
        ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(sent));
            continue;
        }
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd writable{fd, POLLOUT, 0};
        if (left <= 0 || ::poll(&writable, 1, static_cast<int>(left)) <= 0) return false;
    }
    return true;
}

void ConnectionFront::Refuse(Connection& connection, int status) {
    std::string reply = refusal_ ? refusal_(status) : std::string();
    // Best effort without waiting: a client this far off the rules gets no more of a worker's time.
    [[maybe_unused]] ssize_t sent =
        ::send(connection.fd, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    Close(connection);
}

void ConnectionFront::Close(Connection& connection) {
    std::unique_ptr<Connection> closed;
    std::lock_guard lock(connectionsMutex_);
    auto found = connections_.find(&connection);
    if (found == connections_.end()) return;
    // Closing takes the socket out of the event set too: only this worker holds it.
    ::close(connection.fd);
    auto held = perAddress_.find(connection.ip);
    if (held != perAddress_.end() && --held->second == 0) perAddress_.erase(held);
    closed = std::move(found->second);
    connections_.erase(found);
}

void ConnectionFront::Rearm(Connection& connection) {
    Clock::time_point from = connection.received.empty() ? Clock::now() : connection.requestStart;
    auto allowed = connection.received.empty() ? options_.idleTimeout : options_.requestDeadline;
    connection.deadline = (from + allowed).time_since_epoch().count();
    Arm(connection.fd, &connection, EPOLL_CTL_MOD, ConnectionEvents);
}

void ConnectionFront::Arm(int fd, void* tag, int operation, std::uint32_t events) {
    epoll_event event{};
    event.events = events;
    event.data.ptr = tag;
    ::epoll_ctl(epoll_, operation, fd, &event);
}

}  // namespace bwserver
