/*
 * Accepts TCP connections, buffers their bytes on one epoll thread and passes complete requests to
 * a pool of workers. Data goes from AcceptAll through ReadFrom and Frame to Dispatch; Work then
 * answers the request and TakeReturned gives the connection back to the loop. The busy flag tells
 * who may touch a connection: the loop while it is false, one worker while it is true. The eventfd
 * in wake_ interrupts the wait when a connection comes back or Stop is called. Listen must succeed
 * before Start, and Stop joins the loop before it shuts the pool down.
 */
#include "server/ConnectionFront.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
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
// Serves both as the longest epoll wait and as the shortest gap between sweeps, so timeouts are
// noticed without any traffic but may fire a little late.
constexpr auto SweepInterval = std::chrono::milliseconds(100);

// A family other than AF_INET is read as IPv6. The text becomes the key of perAddress_ and is
// compared with uncappedAddresses, so those entries must be spelled the way inet_ntop writes them.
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

// Asks the kernel for the port, since with port 0 in the options it picks a free one at bind.
int BoundPort(int fd) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
    return PeerOf(address).second;
}

}  // namespace

ConnectionFront::ConnectionFront(Options options, Handler handler, Refusal refusal)
    : options_(std::move(options)), handler_(std::move(handler)), refusal_(std::move(refusal)) {}

// Stop returns at once when the loop never ran, which leaves a listener opened by Listen alone to
// be closed here. After a real Stop listener_ is -1, so it is not closed twice.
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
    // A host name may resolve to several addresses; the first that both binds and listens wins and
    // ends the search.
    for (addrinfo* at = found; at && listener_ < 0; at = at->ai_next) {
        int fd = ::socket(at->ai_family, at->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, at->ai_protocol);
        if (fd < 0) continue;
        // Lets a restarted server bind its port while connections of the previous run are still in
        // TIME_WAIT.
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

// The listener and the eventfd stay in the epoll set until Stop. Both the set and the pool must
// exist before the thread starts, because Loop uses them straight away.
void ConnectionFront::Start() {
    epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
    wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = listener_;
    ::epoll_ctl(epoll_, EPOLL_CTL_ADD, listener_, &event);
    event.data.fd = wake_;
    ::epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &event);
    workers_ = std::make_unique<httplib::ThreadPool>(static_cast<std::size_t>(std::max(1, options_.workers)));
    loop_ = std::thread([this] { Loop(); });
}

// The order matters. Once the loop is joined nothing new is dispatched; the pool then finishes its
// queued requests, which still use the connections and write to wake_. Only after that may the
// connections be freed and the descriptors closed. A second call finds no joinable thread and does
// nothing.
void ConnectionFront::Stop() {
    if (!loop_.joinable()) return;
    stopping_ = true;
    std::uint64_t one = 1;
    [[maybe_unused]] ssize_t written = ::write(wake_, &one, sizeof one);
    loop_.join();
    workers_->shutdown();
    workers_.reset();
    returned_.clear();
    for (auto& [fd, connection] : connections_) ::close(fd);
    connections_.clear();
    perAddress_.clear();
    ::close(epoll_);
    ::close(wake_);
    ::close(listener_);
    epoll_ = wake_ = listener_ = -1;
}

void ConnectionFront::Loop() {
    std::vector<epoll_event> events(256);
    Clock::time_point lastSweep = Clock::now();
    while (!stopping_) {
        int count = ::epoll_wait(epoll_, events.data(), static_cast<int>(events.size()),
                                 static_cast<int>(SweepInterval.count()));
        for (int i = 0; i < count; ++i) {
            int fd = events[i].data.fd;
            if (fd == listener_) {
                AcceptAll();
            } else if (fd == wake_) {
                // Drain the counter before taking the list. The other way round, a worker
                // returning in between would have its wake-up swallowed and its connection would
                // wait for the next one. Several writes may merge into one event, so TakeReturned
                // takes the whole list.
                std::uint64_t drained = 0;
                [[maybe_unused]] ssize_t got = ::read(wake_, &drained, sizeof drained);
                TakeReturned();
            } else if (auto found = connections_.find(fd);
                       found != connections_.end() && !found->second->busy) {
                ReadFrom(*found->second);
            }
        }
        Clock::time_point now = Clock::now();
        if (now - lastSweep >= SweepInterval) {
            Sweep(now);
            lastSweep = now;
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
        // This creates a zero entry for a new address; the refusal below erases it again so that
        // refused addresses do not pile up in the map.
        std::size_t& held = perAddress_[ip];
        const bool capped = std::find(options_.uncappedAddresses.begin(), options_.uncappedAddresses.end(),
                                      ip) == options_.uncappedAddresses.end();
        // The total limit holds for uncapped addresses too. With a per-address cap of 64, the 65th
        // simultaneous connection from one address is closed without a reply.
        if (connections_.size() >= options_.maxConnections ||
            (capped && held >= options_.maxConnectionsPerAddress)) {
            if (held == 0) perAddress_.erase(ip);
            ::close(fd);
            continue;
        }
        ++held;
        int on = 1;
        // Replies are small: send them at once instead of waiting on the peer's delayed acknowledgement.
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        // Held by pointer so the object keeps its address when the map rehashes; workers and
        // returned_ refer to it by raw pointer.
        auto connection = std::make_unique<Connection>();
        connection->fd = fd;
        connection->ip = ip;
        connection->port = port;
        connection->idleSince = Clock::now();
        connections_.emplace(fd, std::move(connection));
        epoll_event event{};
        event.events = EPOLLIN | EPOLLRDHUP;
        event.data.fd = fd;
        ::epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event);
    }
}

// Reads until the socket is empty, the peer ends or the buffer holds enough. The set is
// level-triggered, so bytes left in the socket are reported again. The request deadline runs from
// the first byte put into an empty buffer and is not extended by later ones.
void ConnectionFront::ReadFrom(Connection& connection) {
    char chunk[ReadChunk];
    bool ended = false;
    for (;;) {
        ssize_t got = ::recv(connection.fd, chunk, sizeof chunk, 0);
        if (got > 0) {
            if (connection.received.empty()) connection.requestStart = Clock::now();
            connection.received.append(chunk, static_cast<std::size_t>(got));
            // Enough for one whole request; more waits in the socket until this one is answered.
            if (connection.received.size() >= options_.limits.maxHeaderBytes + options_.limits.maxBodyBytes) {
                break;
            }
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        ended = true;
        break;
    }
    Frame(connection, ended);
}

// An incomplete request from a peer that is still sending just stays in the buffer until more
// arrives or Sweep gives up on it. Refuse and Close destroy the connection, so callers must not
// use it after this returns.
void ConnectionFront::Frame(Connection& connection, bool ended) {
    RequestFraming::Verdict verdict = RequestFraming::Inspect(connection.received, options_.limits);
    if (verdict.state == RequestFraming::State::Refuse) {
        Refuse(connection, verdict.status);
    } else if (verdict.state == RequestFraming::State::Complete) {
        // A peer that has stopped sending still gets its answer, then the connection ends.
        Dispatch(connection, verdict.length, verdict.bodyTooLarge || ended);
    } else if (ended) {
        Close(connection.fd);
    }
}

void ConnectionFront::Dispatch(Connection& connection, std::size_t length, bool closeAfter) {
    // Mark it busy and leave the epoll set before enqueueing: from then on a worker may already be
    // changing the buffer.
    connection.busy = true;
    Watch(connection.fd, false);
    Connection* handed = &connection;
    workers_->enqueue([this, handed, length, closeAfter] { Work(handed, length, closeAfter); });
}

void ConnectionFront::Work(Connection* connection, std::size_t length, bool closeAfter) {
    // served counts finished requests, so with a limit of 1000 the request that finds 999 there is
    // the last.
    bool last = closeAfter || stopping_ || connection->served + 1 >= options_.maxRequestsPerConnection;
    Request request{std::string_view(connection->received).substr(0, length), connection->fd, connection->ip,
                    connection->port, last};
    Reply reply = handler_(request);
    bool keep = SendAll(connection->fd, reply.bytes) && reply.keepOpen && !last;
    // The request's bytes are a view into this buffer, so they go only once the handler and the
    // send are done. What remains is the start of a pipelined request.
    connection->received.erase(0, length);
    {
        // After this push the loop may close and free the connection, so nothing below may touch
        // it.
        std::lock_guard lock(returnedMutex_);
        returned_.emplace_back(connection, keep);
    }
    std::uint64_t one = 1;
    [[maybe_unused]] ssize_t written = ::write(wake_, &one, sizeof one);
}

// The deadline covers the whole reply rather than each send, so a client that reads slowly cannot
// hold a worker beyond writeTimeout by taking a few bytes at a time. MSG_NOSIGNAL turns a broken
// pipe into an error instead of a SIGPIPE.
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

void ConnectionFront::TakeReturned() {
    std::vector<std::pair<Connection*, bool>> returned;
    {
        // Swapping keeps the lock short; workers can return connections while these are being
        // handled.
        std::lock_guard lock(returnedMutex_);
        returned.swap(returned_);
    }
    Clock::time_point now = Clock::now();
    for (auto [connection, keep] : returned) {
        connection->busy = false;
        if (!keep) {
            Close(connection->fd);
            continue;
        }
        ++connection->served;
        connection->idleSince = now;
        // A pipelined request may be waiting already; its deadline starts now.
        connection->requestStart = now;
        // Watch again before framing. Frame may dispatch the next request, which takes the socket
        // out of the set, or close the connection.
        Watch(connection->fd, true);
        if (!connection->received.empty()) Frame(*connection, false);
    }
}

// Collects descriptors first because Close erases from the map being walked. Busy connections are
// skipped, as their buffers belong to workers. Bytes in the buffer mean a request is under way and
// requestDeadline applies; an empty buffer means idleTimeout does.
void ConnectionFront::Sweep(Clock::time_point now) {
    std::vector<int> expired;
    std::vector<int> late;
    for (const auto& [fd, connection] : connections_) {
        if (connection->busy) continue;
        if (!connection->received.empty()) {
            if (now - connection->requestStart > options_.requestDeadline) late.push_back(fd);
        } else if (now - connection->idleSince > options_.idleTimeout) {
            expired.push_back(fd);
        }
    }
    for (int fd : expired) Close(fd);
    for (int fd : late) Refuse(*connections_.at(fd), 408);
}

// Without a refusal callback the connection is closed with no reply. The reference is dangling
// once this returns.
void ConnectionFront::Refuse(Connection& connection, int status) {
    std::string reply = refusal_ ? refusal_(status) : std::string();
    // Best effort without waiting: a client this far off the rules gets no worker's time.
    [[maybe_unused]] ssize_t sent =
        ::send(connection.fd, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    Close(connection.fd);
}

// Runs on the loop thread, like AcceptAll, so a descriptor number reused by the kernel cannot meet
// its old table entry. An unknown descriptor is ignored.
void ConnectionFront::Close(int fd) {
    auto found = connections_.find(fd);
    if (found == connections_.end()) return;
    ::epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
    ::close(fd);
    // Count down before erasing the connection, which owns the address text. Dropping entries at
    // zero keeps the map to addresses that hold connections.
    auto held = perAddress_.find(found->second->ip);
    if (held != perAddress_.end() && --held->second == 0) perAddress_.erase(held);
    connections_.erase(found);
}

void ConnectionFront::Watch(int fd, bool reading) {
    // A connection being answered leaves the set altogether: a hang-up is reported even for a socket
    // watched for nothing, and would wake the loop over and over until the answer is sent.
    if (!reading) {
        ::epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
        return;
    }
    epoll_event event{};
    event.events = EPOLLIN | EPOLLRDHUP;
    event.data.fd = fd;
    ::epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event);
}
}  // namespace bwserver
